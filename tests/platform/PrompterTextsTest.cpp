#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Every text handed to a prompter is Windows-1252 (the Qt prompter and the tool convert from it), so a
// "£" typed into a source file, which the compiler keeps as UTF-8, shows as "Â£". Logic code writes it as
// "\xA3"; screens may use typed characters only in texts that become QStrings.

namespace {

struct Statement {
    std::string Code;  // the statement's text, literals included
    int TypedLine = 0; // line of the first literal holding a non-ASCII byte, 0 when none
};

// Splits a C++ source into statements at semicolons and at braces that end a line, skipping comments.
std::vector<Statement> StatementsOf(const std::string& s) {
    std::vector<Statement> out(1);
    int line = 1;
    auto endsLine = [&](std::size_t i) {
        for (++i; i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r'); ++i) {
        }
        return i >= s.size() || s[i] == '\n';
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n')
                ++i;
            ++line;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            for (i += 2; i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/'); ++i)
                if (s[i] == '\n') ++line;
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            const bool raw = c == '"' && i > 0 && s[i - 1] == 'R';
            std::string end(1, c);
            std::size_t j = i + 1;
            if (raw) {
                const std::size_t open = s.find('(', j);
                end = ")" + s.substr(j, open - j) + "\"";
                j = open + 1;
            }
            bool typed = false;
            for (; j < s.size() && s.compare(j, end.size(), end) != 0; ++j) {
                if (!raw && s[j] == '\\') {
                    ++j;
                    continue;
                }
                if (s[j] == '\n') ++line;
                if (static_cast<unsigned char>(s[j]) >= 0x80) typed = true;
            }
            out.back().Code += s.substr(i, j + end.size() - i);
            if (typed && out.back().TypedLine == 0) out.back().TypedLine = line;
            i = j + end.size() - 1;
            continue;
        }
        out.back().Code += c;
        if (c == ';' || ((c == '{' || c == '}') && endsLine(i))) out.emplace_back();
    }
    return out;
}

bool HandedToAPrompter(const std::string& code) {
    for (const char* word : {"Prompter", "Tell(", "Ask(", "Input(", "std::string", "WizardMessage"})
        if (code.find(word) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(PrompterTexts, NoTypedCharacterReachesAPrompter) {
    const std::filesystem::path root = std::filesystem::path(PAYROLL_SOURCE_DIR) / "src";
    std::vector<std::string> faults;
    int scanned = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = f.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string relative = std::filesystem::relative(f.path(), root).generic_string();
        const bool screen =
            relative.find("/ui/") != std::string::npos || relative.rfind("platform/qt/", 0) == 0;
        std::ifstream in(f.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ++scanned;
        for (const auto& st : StatementsOf(text.str()))
            if (st.TypedLine && (!screen || HandedToAPrompter(st.Code)))
                faults.push_back(relative + ":" + std::to_string(st.TypedLine));
    }
    EXPECT_GT(scanned, 100);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

TEST(PrompterTexts, TheScanFindsTypedCharactersInMessagesOnly) {
    struct Case {
        const char* Source;
        bool Typed;   // a literal of a statement holds a typed character
        bool Refused; // and the statement hands it to a prompter
    };
    const Case cases[] = {
        {"p.Tell(\"T\", \"costs \xC2\xA3\" + a);", true, true},
        {"p.Tell(\"T\", \"costs \\xA3\" + a);", false, false},
        {"row->addWidget(new QLabel(\"\xC2\xA3\"));", true, false},
        {"// a comment with \xC2\xA3\nx = 1;", false, false},
        {"const std::string t = \"(\xC2\xA3\" + x;", true, true},
        {"s = R\"(raw \xC2\xA3)\";", true, false},
    };
    for (const Case& c : cases) {
        const auto statements = StatementsOf(c.Source);
        bool typed = false, refused = false;
        for (const auto& st : statements)
            if (st.TypedLine) {
                typed = true;
                refused = refused || HandedToAPrompter(st.Code);
            }
        EXPECT_EQ(typed, c.Typed) << c.Source;
        EXPECT_EQ(refused, c.Refused) << c.Source;
    }
}
