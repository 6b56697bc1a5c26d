// Figures converted through the locale, each the way a careless line would.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace payrun {

double ReadByStrtod(const std::string& text) {
    return std::strtod(text.c_str(), nullptr); // refused: strtod
}

double ReadByAtof(const char* text) {
    return std::atof(text); // refused: strtod
}

float ReadByStrtof(const char* text) {
    return std::strtof(text, nullptr); // refused: strtof
}

int ReadByScanf(const char* text, double& value) {
    return std::sscanf(text, "%lf", &value); // refused: sscanf
}

std::string WriteBySnprintf(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value); // refused: snprintf
    return text;
}

std::string WriteWithPounds(int pounds, double pence) {
    char text[64];
    std::snprintf(text, sizeof text, "%d and %.0f", pounds, pence); // refused: snprintf
    return text;
}

std::string WriteByStream(double value) {
    std::ostringstream out;
    out << value; // refused: operator<<
    return out.str();
}

char Capital(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); // refused: toupper
}

char Small(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); // refused: tolower
}

} // namespace payrun
