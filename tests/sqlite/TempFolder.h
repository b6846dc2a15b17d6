// A fresh folder under $TMPDIR for one test, removed with everything in it afterwards.
//
//   TempFolder dir;
//   auto store = OpenSaveStore(dir.path);
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ty::test {

struct TempFolder {
    std::string path;

    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tiltyard-test-XXXXXX";
        // mkdtemp writes the unique name over the six X in place, so it needs a writable string;
        // if it fails, path is left empty.
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ignored;
        // The owner's rights come back first, since a folder that a test made read-only could not
        // be emptied. Errors go into a code because a destructor must not throw.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    // Two copies would both remove the same folder, one of them perhaps while the other is in use.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

inline std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace ty::test
