// Prints the console's output code page, after setting it to the number
// given as the argument, if any: the tools' test reads it before and after a
// tool has run in the same console.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc > 1 && !SetConsoleOutputCP(UINT(std::atoi(argv[1])))) {
        std::printf("cannot set the code page %s\n", argv[1]);
        return 1;
    }
    std::printf("code page %u\n", GetConsoleOutputCP());
    return 0;
}
