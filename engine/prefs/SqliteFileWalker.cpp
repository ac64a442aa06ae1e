/*
 * Reads table rows straight from the bytes of a SQLite file and its WAL, without SQLite, so that
 * one damaged page does not stop the rest. The constructor loads both files, settles the page size
 * and indexes the committed WAL pages; Page then serves the newest copy of a page. ReadTable walks
 * the schema tree from page 1 to find the table's root, then walks that tree and collects its
 * rows. Each cell passes through ReadLeafCell and DecodeRecord, which check lengths before reading
 * and reject what does not fit.
 */
#include "engine/prefs/SqliteFileWalker.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::prefs {
namespace {

// Bounds the recursion in Walk, as damaged child pointers could otherwise form a very long chain
// of distinct pages.
constexpr int kMaxDepth = 32;
constexpr size_t kMaxColumns = 64;
constexpr uint8_t kTableInterior = 0x05;
constexpr uint8_t kTableLeaf = 0x0D;
constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero

// Callers make sure the bytes exist. The cast to uint8_t keeps bytes of 0x80 and above from being
// sign-extended where char is signed.
uint32_t Be16(std::string_view s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 8) | uint8_t(s[at + 1]);
}
uint32_t Be32(std::string_view s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint8_t(s[at + 3]);
}
uint32_t Le32(std::string_view s, size_t at) {
    return (uint32_t(uint8_t(s[at + 3])) << 24) | (uint32_t(uint8_t(s[at + 2])) << 16) |
           (uint32_t(uint8_t(s[at + 1])) << 8) | uint8_t(s[at]);
}

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
// 992.
bool ValidPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// SQLite's varint: up to 9 bytes, big-endian, 7 bits a byte except the ninth which has 8.
bool ReadVarint(std::string_view s, size_t& at, size_t end, uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        // Stops at the caller's limit as well as at the end of the data. For the bytes 0x81 0x00,
        // the first gives 1 and sets the continue bit, and the second makes (1 << 7) | 0 = 128.
        if (at >= end || at >= s.size()) return false;
        uint8_t byte = uint8_t(s[at++]);
        if (i == 8) {
            value = (value << 8) | byte;
            return true;
        }
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) return true;
    }
    return true;
}

std::string ReadFile(const std::filesystem::path& file, uint64_t maxBytes) {
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(file, ec);
    // A file that is missing, empty, too large or cut short while reading gives an empty string,
    // which the callers treat as having no data.
    if (ec || size == 0 || size > maxBytes) return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return {};
    return bytes;
}

// The WAL checksum: pairs of 32-bit words summed into two running totals.
void WalChecksum(std::string_view s, size_t at, size_t length, bool bigEndian, uint32_t& s0, uint32_t& s1) {
    // Each step feeds the other total, so the order of the words matters as well as their values.
    // The sums are meant to wrap at 32 bits. The totals are passed in and out, which lets one
    // checksum run on across frames.
    for (size_t i = at; i + 8 <= at + length; i += 8) {
        uint32_t a = bigEndian ? Be32(s, i) : Le32(s, i);
        uint32_t b = bigEndian ? Be32(s, i + 4) : Le32(s, i + 4);
        s0 += a + s1;
        s1 += b + s0;
    }
}

}  // namespace

SqliteFileWalker::SqliteFileWalker(const std::filesystem::path& file, uint64_t maxBytes) {
    db_ = ReadFile(file, maxBytes);
    std::string wal = ReadFile(std::filesystem::path(file.string() + "-wal"), maxBytes);

    // The header is trusted only while its magic text is intact; else the WAL's page size, else
    // whatever the size field holds if it is plausible, else SQLite's default.
    bool headerIntact = db_.size() >= 100 && std::memcmp(db_.data(), kMagic, 16) == 0;
    uint32_t headerSize = 0;
    if (db_.size() >= 100) {
        headerSize = Be16(db_, 16);
        // The field has two bytes and cannot hold 65536, so the format stores 1 for that size.
        if (headerSize == 1) headerSize = 65536;
    }
    uint32_t walSize = wal.size() >= 32 ? Be32(wal, 8) : 0;
    if (headerIntact && ValidPageSize(headerSize))
        pageSize_ = headerSize;
    else if (ValidPageSize(walSize))
        pageSize_ = walSize;
    else if (ValidPageSize(headerSize))
        pageSize_ = headerSize;
    // Byte 20 holds the number of bytes left unused at the end of every page; cell contents stop
    // before them.
    uint32_t reserved = headerIntact ? uint8_t(db_[20]) : 0;
    usable_ = pageSize_ - reserved;
    // SQLite needs at least 480 usable bytes. A smaller result means a damaged byte 20, and the
    // cell size formulas below would wrap around with very small values.
    if (usable_ < 480) usable_ = pageSize_;

    // Comes after the page size is settled, because LoadWal rejects a WAL with a different one.
    // walPages_ holds offsets, not pointers, so they stay valid when the bytes move into wal_.
    LoadWal(wal);
    if (!walPages_.empty()) wal_ = std::move(wal);
}

void SqliteFileWalker::LoadWal(const std::string& wal) {
    if (wal.size() < 32) return;
    uint32_t magic = Be32(wal, 0);
    if (magic != 0x377f0682 && magic != 0x377f0683) return;
    // The lowest bit of the magic number gives the byte order used for checksums; the header
    // fields themselves are big-endian either way.
    bool bigEndian = magic & 1;
    if (Be32(wal, 8) != pageSize_) return;
    uint32_t s0 = 0, s1 = 0;
    // The header's checksum covers its first 24 bytes and is stored in the next 8. The totals then
    // carry on into the first frame.
    WalChecksum(wal, 0, 24, bigEndian, s0, s1);
    if (s0 != Be32(wal, 24) || s1 != Be32(wal, 28)) return;
    uint32_t salt1 = Be32(wal, 16), salt2 = Be32(wal, 20);

    // Frames count only up to the last commit frame whose chain of checksums holds, as in SQLite's
    // own recovery: anything after it was never committed.
    std::unordered_map<uint32_t, size_t> uncommitted;
    // A frame is a 24-byte header followed by one page. A last frame that was only partly written
    // fails the loop's size test and is ignored.
    size_t frame = 24 + size_t(pageSize_);
    for (size_t at = 32; at + frame <= wal.size(); at += frame) {
        // SQLite changes the salts when it starts the WAL over, so a mismatch marks frames left
        // from an earlier round.
        if (Be32(wal, at + 8) != salt1 || Be32(wal, at + 12) != salt2) break;
        // Only the page number and commit field of the frame header are summed, then the page
        // itself; the salts and the stored checksum are left out.
        WalChecksum(wal, at, 8, bigEndian, s0, s1);
        WalChecksum(wal, at + 24, pageSize_, bigEndian, s0, s1);
        if (s0 != Be32(wal, at + 16) || s1 != Be32(wal, at + 20)) break;
        uint32_t page = Be32(wal, at);
        if (page == 0) break;
        uncommitted[page] = at + 24;
        // This field is non-zero only in the frame that ends a transaction. Until then the pages
        // wait in `uncommitted`, and a later frame for the same page replaces the earlier one.
        if (Be32(wal, at + 4) != 0) {
            for (auto& [p, offset] : uncommitted) walPages_[p] = offset;
            uncommitted.clear();
        }
    }
}

std::string_view SqliteFileWalker::Page(uint32_t number) const {
    if (number == 0) return {};
    if (auto it = walPages_.find(number); it != walPages_.end())
        return std::string_view(wal_).substr(it->second, pageSize_);
    // Pages count from 1, so page 1 starts at offset 0. The 64-bit product cannot overflow for any
    // page number, and a page that runs past the end of the file comes back empty.
    uint64_t at = uint64_t(number - 1) * pageSize_;
    if (at + pageSize_ > db_.size()) return {};
    return std::string_view(db_).substr(static_cast<size_t>(at), pageSize_);
}

bool SqliteFileWalker::DecodeRecord(std::string_view payload, Record& out) {
    out.clear();
    size_t at = 0;
    uint64_t headerSize = 0;
    if (!ReadVarint(payload, at, payload.size(), headerSize)) return false;
    // The header size counts its own varint, so it can't be less than the bytes already read.
    if (headerSize < at || headerSize > payload.size()) return false;
    std::vector<uint64_t> types;
    while (at < headerSize) {
        uint64_t type = 0;
        if (!ReadVarint(payload, at, headerSize, type)) return false;
        if (types.size() >= kMaxColumns) return false;
        types.push_back(type);
    }
    size_t body = static_cast<size_t>(headerSize);
    // The row "lvl", "int", 7 has the header 04 13 13 01 in hex. Type 0x13 is 19, odd, so it is
    // text of (19 - 12) / 2 = 3 bytes; type 1 is a one-byte integer. Header and values take 4 + 3
    // + 3 + 1 = 11 bytes.
    for (uint64_t type : types) {
        size_t left = payload.size() - body;
        if (type == 0) {
            out.emplace_back(std::monostate{});
        } else if (type <= 6) {
            // Types 5 and 6 break the pattern: they are 6 and 8 bytes wide.
            static constexpr size_t kWidths[] = {0, 1, 2, 3, 4, 6, 8};
            size_t width = kWidths[type];
            if (width > left) return false;
            // Starting from all ones keeps negative numbers negative: the single byte 0xFF gives
            // -1, not 255.
            uint64_t v = uint8_t(payload[body]) & 0x80 ? ~uint64_t(0) : 0;  // sign extension
            for (size_t i = 0; i < width; ++i) v = (v << 8) | uint8_t(payload[body + i]);
            out.emplace_back(static_cast<int64_t>(v));
            body += width;
        } else if (type == 7) {
            if (left < 8) return false;
            uint64_t bits = 0;
            for (size_t i = 0; i < 8; ++i) bits = (bits << 8) | uint8_t(payload[body + i]);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            out.emplace_back(d);
            body += 8;
        } else if (type == 8 || type == 9) {
            // Types 8 and 9 stand for the numbers 0 and 1 and take no bytes in the body.
            out.emplace_back(int64_t(type - 8));
        } else if (type >= 12) {
            uint64_t length = (type - 12) / 2;
            if (length > left) return false;
            std::string bytes(payload.substr(body, static_cast<size_t>(length)));
            if (type & 1)
                out.emplace_back(std::move(bytes));
            else
                out.emplace_back(StoredBlob{std::move(bytes)});
            body += static_cast<size_t>(length);
        } else {
            return false;  // 10 and 11 are reserved
        }
    }
    return true;
}

bool SqliteFileWalker::ReadLeafCell(std::string_view page, size_t offset, Record& out, size_t* end) const {
    size_t at = offset;
    uint64_t payloadSize = 0, rowid = 0;
    if (!ReadVarint(page, at, usable_, payloadSize) || !ReadVarint(page, at, usable_, rowid)) return false;
    // Refuses payloads above 64 MiB, which a random varint can easily claim when the bytes are not
    // really a cell.
    if (payloadSize > (64u << 20)) return false;

    // How much of the payload sits on the page itself (SQLite's rule for table leaves).
    uint64_t maxLocal = usable_ - 35;
    uint64_t minLocal = (uint64_t(usable_ - 12) * 32 / 255) - 23;
    uint64_t local = payloadSize;
    if (payloadSize > maxLocal) {
        // With 4096 usable bytes, maxLocal is 4061 and minLocal 489. A payload of 5000 gives 489 +
        // 4511 % 4092 = 908 bytes on the page, and the remaining 4092 fill exactly one overflow
        // page.
        uint64_t k = minLocal + (payloadSize - minLocal) % (usable_ - 4);
        local = k <= maxLocal ? k : minLocal;
    }
    if (at + local > usable_) return false;
    // The end includes the 4-byte number of the first overflow page, so that ScanLeaf resumes
    // behind the whole cell.
    if (end) *end = static_cast<size_t>(at + local) + (local < payloadSize ? 4 : 0);
    std::string payload(page.substr(at, static_cast<size_t>(local)));
    if (local < payloadSize) {
        if (at + local + 4 > usable_) return false;
        uint32_t next = Be32(page, static_cast<size_t>(at + local));
        std::unordered_set<uint32_t> chain;
        while (payload.size() < payloadSize) {
            // A page that turns up twice means the chain loops, and the cell is given up.
            if (!chain.insert(next).second) return false;
            std::string_view overflow = Page(next);
            if (overflow.empty()) return false;
            // An overflow page starts with the number of the next one, which leaves usable_ - 4
            // bytes for data.
            size_t take = std::min<uint64_t>(usable_ - 4, payloadSize - payload.size());
            payload.append(overflow.substr(4, take));
            next = Be32(overflow, 0);
        }
    }
    return DecodeRecord(payload, out);
}

void SqliteFileWalker::ScanLeaf(std::string_view page, size_t from, const std::function<void(Record&&)>& emit,
                                const RecordCheck& wellFormed) const {
    // Tries every byte offset as the start of a cell. After an accepted row it jumps to that
    // cell's end, so bytes inside the row are not tried again; after a miss it moves on one byte.
    for (size_t at = from; at + 4 <= usable_;) {
        Record record;
        size_t end = 0;
        if (ReadLeafCell(page, at, record, &end) && end > at && wellFormed(record)) {
            emit(std::move(record));
            at = end;
        } else {
            ++at;
        }
    }
}

void SqliteFileWalker::Walk(uint32_t number, int depth, std::unordered_set<uint32_t>& seen,
                            const std::function<void(Record&&)>& emit, const RecordCheck* scan) const {
    // `seen` covers the whole walk, so a page reached by two damaged pointers is read once and a
    // cycle ends.
    if (depth > kMaxDepth || !seen.insert(number).second) return;
    std::string_view page = Page(number);
    if (page.empty()) return;
    // Page 1 begins with the 100-byte file header. Only the page header shifts: cell offsets still
    // count from the start of the page.
    size_t header = number == 1 ? 100 : 0;
    uint8_t kind = uint8_t(page[header]);
    if (kind != kTableLeaf && kind != kTableInterior) return;
    size_t pointers = header + (kind == kTableLeaf ? 8 : 12);
    size_t cells = Be16(page, header + 3);
    int found = 0;
    // A cell count whose pointer array would not fit is not believed and no pointer is followed. A
    // leaf can still be searched below, and an interior page still leads to its rightmost child.
    if (pointers + 2 * cells <= usable_)
        for (size_t i = 0; i < cells; ++i) {
            size_t cell = Be16(page, pointers + 2 * i);
            // A cell can't begin inside the header or the pointer array; one bad pointer is
            // skipped and the others are still used.
            if (cell < pointers + 2 * cells || cell + 4 > usable_) continue;
            if (kind == kTableLeaf) {
                Record record;
                if (ReadLeafCell(page, cell, record) && (!scan || (*scan)(record))) {
                    emit(std::move(record));
                    ++found;
                }
            } else {
                Walk(Be32(page, cell), depth + 1, seen, emit, scan);
            }
        }
    // The byte search runs only when the pointers gave no acceptable row, and needs a check to
    // tell rows from chance matches.
    if (kind == kTableLeaf && found == 0 && scan) ScanLeaf(page, pointers, emit, *scan);
    // The rightmost child is kept in the page header and not in a cell, so the loop above does not
    // reach it.
    if (kind == kTableInterior) Walk(Be32(page, header + 8), depth + 1, seen, emit, scan);
}

std::vector<SqliteFileWalker::Record> SqliteFileWalker::ReadTable(std::string_view table, uint32_t fallbackRoot,
                                                                  const RecordCheck& wellFormed) const {
    // sqlite_schema rows: type, name, tbl_name, rootpage, sql.
    uint32_t root = 0;
    std::unordered_set<uint32_t> seen;
    // The schema is walked without a check, as its rows have another shape than the table's. The
    // first matching row sets the root; page 1 is refused because it belongs to the schema itself.
    Walk(1, 0, seen, [&](Record&& row) {
        if (root || row.size() < 4) return;
        const auto* type = std::get_if<std::string>(&row[0]);
        const auto* name = std::get_if<std::string>(&row[1]);
        const auto* page = std::get_if<int64_t>(&row[3]);
        if (type && name && page && *type == "table" && *name == table && *page > 1 && *page <= UINT32_MAX)
            root = static_cast<uint32_t>(*page);
    }, nullptr);
    if (!root) root = fallbackRoot;

    std::vector<Record> rows;
    // The schema walk may have marked the table's pages as seen if its pointers were damaged, and
    // they would then be skipped here.
    seen.clear();
    Walk(root, 0, seen, [&](Record&& row) { rows.push_back(std::move(row)); }, wellFormed ? &wellFormed : nullptr);
    return rows;
}

}  // namespace engine::prefs
