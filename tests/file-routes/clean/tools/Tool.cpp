/*
 * Prints the argument count, which normally includes the program's name, and returns 0.
 */
#include <cstdio>

int main(int argc, char** argv) {
    std::printf("%d\n", argc);
    return 0;
}
