#pragma once
// Reads table rows straight out of a damaged SQLite file, without SQLite: it walks a table's
// b-tree page by page (using the newest committed copy of each page from the -wal file) and
// skips whatever page does not parse, so rows on intact pages survive a garbled header, a
// garbled schema page or a garbled page elsewhere. Every read is bounds-checked: the input is
// by definition broken.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/prefs/PrefsValue.h"

namespace engine::prefs {

class SqliteFileWalker {
public:
    using Record = std::vector<StoredValue>;

    // Reads `file` and, when present, `file`-wal. Files larger than `maxBytes` are not read.
    explicit SqliteFileWalker(const std::filesystem::path& file, uint64_t maxBytes = 256u << 20);

    using RecordCheck = std::function<bool(const Record&)>;

    // Records of the table named `table` in the schema; when the schema cannot be read the
    // table is looked for at `fallbackRoot` (the first table a fresh file gets is on page 2).
    // With `wellFormed`, a leaf page whose cell pointers lead to no record is searched byte by
    // byte for cells holding records that pass it (a damaged pointer array loses no rows).
    std::vector<Record> ReadTable(std::string_view table, uint32_t fallbackRoot,
                                  const RecordCheck& wellFormed = {}) const;

    uint32_t PageSize() const { return pageSize_; }
    int CommittedWalPages() const { return static_cast<int>(walPages_.size()); }

    // Exposed for tests of the decoding.
    static bool DecodeRecord(std::string_view payload, Record& out);

private:
    std::string_view Page(uint32_t number) const;
    void Walk(uint32_t page, int depth, std::unordered_set<uint32_t>& seen, const std::function<void(Record&&)>& emit,
              const RecordCheck* scan) const;
    void ScanLeaf(std::string_view page, size_t from, const std::function<void(Record&&)>& emit,
                  const RecordCheck& wellFormed) const;
    // `end`, when given, receives the offset just past the cell.
    bool ReadLeafCell(std::string_view page, size_t offset, Record& out, size_t* end = nullptr) const;
    void LoadWal(const std::string& wal);

    std::string db_;
    std::string wal_;
    uint32_t pageSize_ = 4096;
    uint32_t usable_ = 4096;
    std::unordered_map<uint32_t, size_t> walPages_;  // page number -> offset of its newest committed copy
};

}  // namespace engine::prefs
