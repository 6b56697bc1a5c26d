#pragma once
// The text of a message to HMRC as it is built: whole lines, each indented by levels of six blanks and
// ended by CR LF. Values are held as the data set's Windows-1252 bytes until the message is finished.
#include <string>
#include <string_view>

namespace efiling {

inline constexpr std::string_view IndentUnit = "      ";

// The one escaper of every value written into a message: trimmed, "&", "'", "<" and ">" replaced by
// their entities, control characters (which XML cannot carry) by a blank. A double quote is legal in
// element text and stays as it is, like every other character the checks admit.
std::string EscapeXMLText(std::string_view text);
// The same without the trimming.
std::string EscapeXMLCharacters(std::string_view text);

class OutgoingXML {
  public:
    // A line of literal markup.
    void Line(int level, std::string_view text);
    // "<name>value</name>" with the value escaped (callers trim it where the format asks; an NI number
    // keeps its trailing blank).
    void Element(int level, std::string_view name, std::string_view value);
    // "open" + escaped value + "</name>": for opening tags that carry an attribute.
    void ElementWithOpening(int level, std::string_view opening, std::string_view name,
                            std::string_view value);
    void Append(const OutgoingXML& other) { text_ += other.text_; }
    void Clear() { text_.clear(); }
    bool Empty() const { return text_.empty(); }

    // The message as built (Windows-1252 bytes).
    const std::string& Bytes() const { return text_; }
    // The message as sent and saved: UTF-8, as its declaration says.
    std::string Utf8() const;

  private:
    std::string text_;
};

// "#####0.00": two decimals, a leading "-" when negative.
std::string Amount(double amount);
// The whole pounds of an amount (the largest whole number not above it + 0.001) with ".00".
std::string WholePounds(double amount);
// A dd/mm/yyyy date as yyyy-mm-dd; empty when the text is not a date.
std::string XmlDate(std::string_view date);
// True when the text is a valid date later than day/month/year.
bool DateAfter(std::string_view date, int day, int month, int year);

// An NI number of 8 characters gets one trailing blank.
std::string NINumberText(std::string_view trimmed);

// A forename split at its first blank: the text before it and, when there is one, everything after.
struct SplitName {
    std::string First;
    std::string Second; // empty when there was no blank
    bool HasSecond = false;
};
SplitName SplitForename(std::string_view trimmedForename);

} // namespace efiling
