/*
 * Keeps numbered submissions in fixed-length record files and copies one of them to the accepted
 * files. StoreSubmission takes the next number n, which then finds the same submission in each
 * file: record n for the correlation ID and the P35, a run of 120 records for the P14s.
 * FindByCorrelationID turns an ID back into n, and MakeAccepted takes that n. The count file
 * bounds the search, so a submission is found only once its count has been written.
 */
#include "efiling/SubmissionRecords.h"

#include <cctype>

#include "efiling/GatewayMessages.h"
#include "platform/AsciiText.h"
#include "platform/Folder.h"
#include "store/RecordFile.h"

namespace efiling {

namespace {
const char* CountFile = "EOYNumberofSubmissions.p07";
const char* CorrelationFile = "EOYSubmissionCorrelationIDs.p07";
const char* P14ArrayFile = "EOYP14sArrayofAllSubmissions.p07";
const char* P35ArrayFile = "EOYP35ArrayofAllSubmissions.p07";
const char* P14AcceptedFile = "EOYP14sSuccessfullSubmission.p07";
const char* P35AcceptedFile = "EOYP35SuccessfullSubmission.p07";
constexpr unsigned char InUseMarker = 200;

// Fits the bytes to exactly one record: short input is filled up with zero bytes, longer input is
// cut at `length`.
std::vector<unsigned char> Block(const std::string& bytes, int length) {
    std::vector<unsigned char> out(static_cast<size_t>(length), 0);
    for (size_t i = 0; i < bytes.size() && i < out.size(); ++i)
        out[i] = static_cast<unsigned char>(bytes[i]);
    return out;
}

} // namespace

int SubmissionRecords::StoreSubmission(const std::string& correlationID, const std::vector<std::string>& p14s,
                                       const std::string& p35) {
    const int n = data_.ReadEOYSubmissionCount() + 1;
    {
        std::string record(CorrelationRecordLength, ' ');
        record[0] = static_cast<char>(InUseMarker);
        // One byte of the 33 is the marker, which leaves 32 for the ID; a longer one is cut, a
        // shorter one keeps the spaces behind it.
        const std::string id = Trimmed(correlationID).substr(0, CorrelationRecordLength - 1);
        record.replace(1, id.size(), id);
        store::RecordFile f = data_.Records(CorrelationFile, CorrelationRecordLength);
        f.WriteBytes(n, Block(record, CorrelationRecordLength).data());
    }
    {
        store::RecordFile f = data_.Records(P14ArrayFile, P14SnapshotLength);
        // All 120 places are written even when fewer blocks come in, so no old bytes stay in the
        // run. Submission 3 takes records 241 (2 * 120 + 1) to 360.
        for (int e = 1; e <= SnapshotsPerSubmission; ++e) {
            const std::string bytes =
                static_cast<size_t>(e) <= p14s.size() ? p14s[static_cast<size_t>(e - 1)] : "";
            f.WriteBytes((n - 1) * SnapshotsPerSubmission + e, Block(bytes, P14SnapshotLength).data());
        }
    }
    {
        store::RecordFile f = data_.Records(P35ArrayFile, P35RecordLength);
        f.WriteBytes(n, Block(p35, P35RecordLength).data());
    }
    data_.Handle().WriteWhole(data_.Name(CountFile), " " + std::to_string(n) + " \r\n");
    return n;
}

void SubmissionRecords::MakeAccepted(int n) {
    // Read first: answers that cannot be read stop it before the accepted copies are written.
    store::EOYDataRecord eoy = data_.ReadEOYData().Data;
    {
        store::RecordFile from = data_.Records(P14ArrayFile, P14SnapshotLength);
        store::RecordFile to = data_.Records(P14AcceptedFile, P14SnapshotLength);
        std::vector<unsigned char> buf(P14SnapshotLength);
        for (int e = 1; e <= SnapshotsPerSubmission; ++e) {
            from.ReadBytes((n - 1) * SnapshotsPerSubmission + e, buf.data());
            to.WriteBytes(e, buf.data());
        }
    }
    {
        store::RecordFile from = data_.Records(P35ArrayFile, P35RecordLength);
        store::RecordFile to = data_.Records(P35AcceptedFile, P35RecordLength);
        std::vector<unsigned char> buf(P35RecordLength);
        from.ReadBytes(n, buf.data());
        to.WriteBytes(1, buf.data());
    }
    // The flag is set after both copies, so a copy that throws leaves it as it was.
    eoy.AcceptedSubmissionExists = 1;
    data_.WriteEOYData(eoy);
}

std::optional<std::string> SubmissionRecords::CorrelationID(int n) const {
    store::RecordFile f = data_.Records(CorrelationFile, CorrelationRecordLength);
    std::vector<unsigned char> buf(CorrelationRecordLength);
    f.ReadBytes(n, buf.data());
    // The buffer holds unsigned bytes, so the marker compares as 200; as a signed char it could
    // read as negative and never match.
    if (buf[0] != InUseMarker) return std::nullopt;
    return Trimmed(std::string(buf.begin() + 1, buf.end()));
}

std::optional<int> SubmissionRecords::FindByCorrelationID(const std::string& correlationID) const {
    // Both sides are trimmed and upper-cased, so case does not matter. Slots not in use are passed
    // over, and of two equal IDs the lower number wins.
    const std::string wanted = platform::AsciiUpper(Trimmed(correlationID));
    const int count = data_.ReadEOYSubmissionCount();
    for (int n = 1; n <= count; ++n) {
        const auto id = CorrelationID(n);
        if (id && platform::AsciiUpper(*id) == wanted) return n;
    }
    return std::nullopt;
}

} // namespace efiling
