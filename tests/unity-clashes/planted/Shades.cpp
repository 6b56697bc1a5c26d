// Planted: file-level names the clash check must find, each also defined in Sheets.cpp.
namespace {

struct Colour {
    int R, G, B;
};

constexpr Colour Blue{0, 0, 255}, Grey{224, 224, 224};

int Width() {
    return 1;
}

} // namespace

static const int Height = 2, Depth = 3;
