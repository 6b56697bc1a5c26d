#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    std::FILE* f = std::fopen(argv[0], "r"); // refused: fopen
    if (argc > 1) execv(argv[1], argv + 1);  // refused: execv
    return f ? 0 : 1;
}
