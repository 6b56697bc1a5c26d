/*
 * Packs a P35 record into bytes and back through one shared field layout, and builds such a record
 * from an array of numbered boxes.
 */
#include "efiling/P35Record.h"

#include "efiling/Identity.h"
#include "store/Layout.h"

namespace efiling {

namespace {
// A one-byte marker and 27 doubles of 8 bytes make the 217 bytes.
const store::Layout& P35Layout() {
    using R = EOYP35Record;
    static const store::Layout layout = [] {
        store::LayoutBuilder<R> b;
        b.Field("InUse", &R::InUse).Array("Boxes", &R::Boxes);
        return store::Layout("EOYP35Record", b.fields);
    }();
    return layout;
}
} // namespace

std::string EncodeP35Record(const EOYP35Record& record) {
    std::string bytes(static_cast<std::size_t>(P35Layout().Length()), '\0');
    P35Layout().Encode(&record, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

EOYP35Record DecodeP35Record(const std::string& bytes) {
    // Decode gets no size, so a wrong length has to be caught here.
    if (bytes.size() != static_cast<std::size_t>(P35Layout().Length()))
        throw EfilingError("A stored P35 record must be " + std::to_string(EOYP35RecordLength) + " bytes.");
    EOYP35Record record;
    P35Layout().Decode(reinterpret_cast<const unsigned char*>(bytes.data()), &record);
    return record;
}

EOYP35Record P35RecordOf(const std::array<double, 28>& boxes) {
    EOYP35Record r;
    store::SetInUse(r.InUse, true);
    // Box 1 goes to index 0 and box 27 to index 26.
    for (std::size_t n = 1; n <= 27; ++n)
        r.Boxes[n - 1] = boxes[n];
    return r;
}

} // namespace efiling
