// Reading an SQLite file as a save: is it laid out as ours, and what rows does it hold.
//
//   SaveFileVerdict v = InspectSaveFile(db);      // Fresh, Ours, Foreign, Damaged, ...
//   SavedRows rows = ReadSavedRows(db, v.affinity);
//
// The save format is one table kv(key TEXT PRIMARY KEY, value), integers as INTEGER and texts
// as TEXT. A hand-made table may declare a type for `value`; SQLite then converts what is
// written (an integer into text, a number-like text into a number), so rows are read back
// through that declared affinity.
#pragma once

#include "platform/SaveStore.h"

#include <string>
#include <vector>

struct sqlite3;

namespace ty {

// How the declared type of kv.value converts what is stored.
enum class ValueAffinity { None, Text, Numeric };

struct SaveFileVerdict {
    enum class Kind { Fresh, Ours, Foreign, Damaged, Busy, Failed } kind = Kind::Failed;
    std::string what; // Foreign, Damaged, Failed: what was found, said in the message
    ValueAffinity affinity = ValueAffinity::None;
};

// A stored value the game cannot read (a blob, a real, NULL, an integer out of range).
struct OddValue {
    std::string key;
    std::string type;    // SQLite's typeof()
    std::string literal; // SQLite's quote(): the value as SQL would write it
};

struct SavedRows {
    std::vector<std::pair<std::string, MemoryStore::Value>> values;
    std::vector<OddValue> odd;
    int result = 0;    // an SQLite result code: SQLITE_OK when every row was read
    std::string error; // when not
};

// Schema first (no data page is read), then the file's own check.
SaveFileVerdict InspectSaveFile(sqlite3* db);
// Every row of kv that can be read, stopping at the first error.
SavedRows ReadSavedRows(sqlite3* db, ValueAffinity affinity);
// True for the result codes of another connection holding a lock.
bool IsBusy(int sqliteResult);

} // namespace ty
