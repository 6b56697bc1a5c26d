// Planted: the other definitions of the names Shades.cpp defines.
namespace {

struct Colour {
    int R, G, B;
};

constexpr Colour Grey{200, 200, 200};

int Width() {
    return 2;
}

int Call(int a, int b) {
    return a + b;
}

} // namespace

static const int Depth = 4;
