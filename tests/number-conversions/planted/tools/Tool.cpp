// A tool's argument read by std::stod, and a figure written by std::to_string.
#include <string>

double Amount(const std::string& argument) {
    return std::stod(argument); // refused: strtod
}

std::string Shown(double value) {
    return std::to_string(value); // refused: vsnprintf std::to_string
}
