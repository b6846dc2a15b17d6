/*
 * Judges whether an open SQLite database is a save of this game and reads its kv rows, without
 * changing the file. InspectSaveFile goes from the schema to the columns of kv and then to
 * SQLite's quick_check, and returns at the first finding that settles the verdict. ReadSavedRows
 * takes the affinity found there to undo what the declared column type did to the values, and
 * splits them into readable and odd ones. A busy result is left to the caller to retry.
 */
#include "backends/sqlite/SaveFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>

namespace ty {

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Text(sqlite3_stmt* st, int column) {
    // The text is asked for before its length, because fetching it may convert the value and
    // change the byte count. Using that count keeps text with zero bytes in it whole; a NULL
    // becomes an empty string.
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, column))) : "";
}

// SQLite's rules for the affinity of a declared column type.
ValueAffinity AffinityOf(const std::string& declared) {
    const std::string t = Lower(declared);
    auto has = [&](const char* part) { return t.find(part) != std::string::npos; };
    // The order decides when several parts match: "charint" contains both "char" and "int" and
    // counts as Numeric, as it does in SQLite.
    if (has("int")) return ValueAffinity::Numeric;
    if (has("char") || has("clob") || has("text")) return ValueAffinity::Text;
    if (t.empty() || has("blob")) return ValueAffinity::None;
    return ValueAffinity::Numeric; // REAL, NUMERIC and any other name
}

SaveFileVerdict Verdict(SaveFileVerdict::Kind kind, std::string what = {}) {
    SaveFileVerdict v;
    v.kind = kind;
    v.what = std::move(what);
    return v;
}

// Sorts a result code by what the caller can do about it. Damaged makes SqliteStore move the file
// aside, so errors that say nothing about the content, such as a failed read, must stay Failed.
SaveFileVerdict FromError(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (IsBusy(rc)) return Verdict(SaveFileVerdict::Kind::Busy, sqlite3_errmsg(db));
    if (primary == SQLITE_NOTADB) return Verdict(SaveFileVerdict::Kind::Damaged, "not a database");
    if (primary == SQLITE_CORRUPT)
        return Verdict(SaveFileVerdict::Kind::Damaged,
                       std::string("damaged: ") + sqlite3_errmsg(db));
    return Verdict(SaveFileVerdict::Kind::Failed, sqlite3_errmsg(db));
}

struct Schema {
    int objects = 0;
    std::string kvType; // "table", "view", ... or empty when there is no kv
    std::string kvSql;
    std::vector<std::string> triggers, views;
};

int ReadSchema(sqlite3* db, Schema& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++out.objects;
        const std::string type = Text(st, 0), name = Text(st, 1);
        // SQLite ignores case in table names, so KV counts too. Triggers have names apart from
        // tables; one called kv must not overwrite the type noted for the real table.
        if (Lower(name) == "kv" && type != "index" && type != "trigger") {
            out.kvType = type;
            out.kvSql = Text(st, 2);
        }
        if (type == "trigger") out.triggers.push_back(name);
        if (type == "view") out.views.push_back(name);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Empty when kv's columns are (key TEXT PRIMARY KEY, value); else what differs.
std::string CheckColumns(sqlite3* db, std::string& valueType) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &st, nullptr);
    bool keyOk = false, keyIsKey = false, hasValue = false;
    int columns = 0;
    // table_info gives one row per column: field 1 is the name, 2 the declared type, 5 the
    // position in the primary key, with 0 for a column outside it.
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++columns;
        const std::string name = Lower(Text(st, 1)), type = Lower(Text(st, 2));
        const bool pk = sqlite3_column_int(st, 5) != 0;
        if (name == "key") {
            keyOk = type == "text";
            keyIsKey = pk;
        } else if (name == "value") {
            // value must stay out of the primary key: with PRIMARY KEY(key, value) a key could
            // have several rows, and the store's upsert on key alone would match no constraint.
            hasValue = !pk;
            valueType = Text(st, 2);
        }
    }
    sqlite3_finalize(st);
    if (!keyIsKey && columns > 0 && hasValue) return "kv has no primary key";
    if (columns != 2 || !keyOk || !hasValue) return "kv has other columns than key and value";
    return {};
}

} // namespace

bool IsBusy(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, which is SQLITE_BUSY.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

SaveFileVerdict InspectSaveFile(sqlite3* db) {
    using Kind = SaveFileVerdict::Kind;
    Schema schema;
    // Opening a database does not read its header yet, so a file that is no database at all shows
    // up at this first query.
    if (int rc = ReadSchema(db, schema); rc != SQLITE_OK) return FromError(db, rc);
    if (schema.objects == 0) return Verdict(Kind::Fresh);
    if (schema.kvType.empty()) return Verdict(Kind::Foreign, "it has no kv table");
    if (schema.kvType != "table") return Verdict(Kind::Foreign, "kv is a " + schema.kvType);
    if (!schema.triggers.empty())
        return Verdict(Kind::Foreign, "it has a trigger (" + schema.triggers.front() + ")");
    if (!schema.views.empty())
        return Verdict(Kind::Foreign, "it has a view (" + schema.views.front() + ")");
    // A CHECK could refuse the game's writes; a virtual table is someone else's code.
    const std::string sql = Lower(schema.kvSql);
    // A virtual table is also listed with type "table", so just its SQL gives it away. This is a
    // plain text search: the word "check" in an SQL comment inside the statement makes the file
    // Foreign too.
    if (sql.find("check") != std::string::npos || sql.find("virtual") != std::string::npos)
        return Verdict(Kind::Foreign, "kv has constraints of its own");
    std::string valueType;
    if (std::string odd = CheckColumns(db, valueType); !odd.empty())
        return Verdict(Kind::Foreign, odd);

    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    // An intact file yields a single row "ok"; otherwise the rows describe problems, and the first
    // is enough for the message.
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    std::string verdict = rc == SQLITE_ROW ? Text(st, 0) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return FromError(db, rc);
    if (verdict != "ok") return Verdict(Kind::Damaged, "damaged: " + verdict.substr(0, 120));
    SaveFileVerdict ours = Verdict(Kind::Ours);
    ours.affinity = AffinityOf(valueType);
    return ours;
}

SavedRows ReadSavedRows(sqlite3* db, ValueAffinity affinity) {
    SavedRows out;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value, typeof(value), quote(value) FROM kv", -1,
                                &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Back to SQLITE_OK, so that the loop condition lets the next step run, also after a
        // continue. At the end rc is SQLITE_DONE or the error that stopped the reading.
        rc = SQLITE_OK;
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) continue; // no key can ask for it
        std::string key = Text(st, 0);
        const int type = sqlite3_column_type(st, 1);
        const bool converted = affinity != ValueAffinity::None;
        if (type == SQLITE_TEXT) {
            out.values.emplace_back(key, Text(st, 1));
            continue;
        }
        if (type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st, 1);
            // In an untyped column 3000000000 does not fit an int and ends up among the odd
            // values. Under a numeric type it may have been written as text, so it is returned as
            // the text "3000000000".
            if (v >= INT_MIN && v <= INT_MAX) {
                out.values.emplace_back(key, static_cast<int>(v));
                continue;
            }
            // A number-like text the declared type made an integer.
            if (converted) {
                out.values.emplace_back(key, std::to_string(v));
                continue;
            }
        }
        if (type == SQLITE_FLOAT && converted) {
            // A declared REAL or NUMERIC keeps 15 significant digits of a number-like text,
            // as many as the game ever writes, and turns integers into reals.
            double v = sqlite3_column_double(st, 1);
            // 42.0 returns as the int 42, while 0.5 becomes the text "0.5". The range is tested
            // before the cast, since casting a double that does not fit an int is undefined.
            if (v == std::floor(v) && v >= INT_MIN && v <= INT_MAX) {
                out.values.emplace_back(key, static_cast<int>(v));
            } else {
                char buf[40];
                std::snprintf(buf, sizeof buf, "%.15G", v);
                out.values.emplace_back(key, std::string(buf));
            }
            continue;
        }
        out.odd.push_back({key, Text(st, 2), Text(st, 3)});
    }
    out.result = rc == SQLITE_DONE ? SQLITE_OK : rc;
    if (out.result != SQLITE_OK) out.error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return out;
}

} // namespace ty
