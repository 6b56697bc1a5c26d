/*
 * Copies records between packed file bytes and in-memory structs, guided by a table of fields. The
 * constructor fixes where each field lies in the file; Decode and Encode then walk that table in
 * opposite directions, calling themselves for nested records. The caller must supply at least
 * Length() bytes and a record of the type the layout describes.
 */
#include "store/Layout.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace store {

// Numbers are copied byte for byte without swapping, so a big-endian build must stop here.
static_assert(std::endian::native == std::endian::little, "record files are little-endian");

Layout::Layout(std::string name, std::vector<FieldSpec> fields) : name_(std::move(name)), fields_(std::move(fields)) {
    int offset = 0;
    // Fields are packed without padding: an Int16 followed by a Float64 gives offsets 0 and 2 and
    // a length of 10.
    for (FieldSpec& f : fields_) {
        f.Offset = offset;
        offset += f.Size * f.Count;
    }
    length_ = offset;
}

const FieldSpec* Layout::Find(const std::string& name) const {
    for (const FieldSpec& f : fields_)
        if (f.Name == name) return &f;
    return nullptr;
}

void Layout::Decode(const unsigned char* bytes, void* record) const {
    char* base = static_cast<char*>(record);
    for (const FieldSpec& f : fields_) {
        const unsigned char* src = bytes + f.Offset;
        for (int i = 0; i < f.Count; ++i) {
            // Elements lie f.Size apart in the file but MemoryStride apart in memory, which
            // spreads a parallel array over the structs of its group.
            char* dst = base + f.MemoryBase + i * f.MemoryStride;
            if (f.Kind == FieldKind::Record)
                f.Sub->Decode(src, dst);
            else
                std::memcpy(dst, src, static_cast<size_t>(f.Size));
            src += f.Size;
        }
    }
}

void Layout::Encode(const void* record, unsigned char* bytes) const {
    const char* base = static_cast<const char*>(record);
    for (const FieldSpec& f : fields_) {
        unsigned char* dst = bytes + f.Offset;
        for (int i = 0; i < f.Count; ++i) {
            const char* src = base + f.MemoryBase + i * f.MemoryStride;
            if (f.Kind == FieldKind::Record)
                f.Sub->Encode(src, dst);
            else
                std::memcpy(dst, src, static_cast<size_t>(f.Size));
            dst += f.Size;
        }
    }
}

} // namespace store
