// Holds the program's single-instance mutex with a DACL that grants nobody
// any access, as the mutex of an instance started as administrator looks to
// a program started without: opening it fails with ERROR_ACCESS_DENIED.
// Prints "holding" once it holds it, then waits until its standard input closes.
#include <windows.h>

#include <sddl.h>

#include <cstdio>

int main() {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:", SDDL_REVISION_1, &descriptor, nullptr)) {
        std::printf("no security descriptor: %lu\n", GetLastError());
        return 1;
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    HANDLE mutex = CreateMutexW(&attributes, FALSE, L"Local\\Ordelin.Instance");
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) {
        std::printf("cannot make the mutex: %lu\n", GetLastError());
        return 1;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    CloseHandle(mutex);
    LocalFree(descriptor);
    return 0;
}
