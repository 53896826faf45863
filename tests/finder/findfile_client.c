/* An outside program: loads TWKRUN.DLL at run time and asks it for the drive of one file, first
 * in its working folder, then again after changing into each further folder in turn.
 * Usage: findfile_client LIBRARY RELATIVE-PATH [FOLDER...]
 * Prints "<length byte>:<character>" of each result, one line each. Exit codes: 0 fine, 1 usage,
 * 2 the library or its names cannot be loaded, 3 the result went beyond its two bytes, 4 WEP did
 * not return 1, 5 the argument string was changed, 6 a folder cannot be entered. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

typedef void (*FindFileFn)(unsigned char* result, const unsigned char* relativePath);
typedef int (*WepFn)(int reason);

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: findfile_client LIBRARY RELATIVE-PATH [FOLDER...]\n");
        return 1;
    }
    void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    FindFileFn find = (FindFileFn)dlsym(lib, "FINDFILETWK");
    WepFn wep = (WepFn)dlsym(lib, "WEP");
    if (!find || !wep) {
        fprintf(stderr, "missing export\n");
        return 2;
    }

    size_t n = strlen(argv[2]);
    if (n > 255) n = 255;
    unsigned char path[256], kept[256], result[256];
    memset(path, 0x55, sizeof path);
    path[0] = (unsigned char)n;
    memcpy(path + 1, argv[2], n);
    memcpy(kept, path, sizeof path);

    for (int a = 2; a < argc; ++a) {
        if (a > 2 && chdir(argv[a]) != 0) {
            perror(argv[a]);
            return 6;
        }
        memset(result, 0xAA, sizeof result);
        find(result, path);
        for (int i = 2; i < 256; ++i) {
            if (result[i] != 0xAA) {
                fprintf(stderr, "byte %d of the result was written\n", i);
                return 3;
            }
        }
        if (memcmp(path, kept, sizeof path) != 0) return 5;
        printf("%u:%c\n", (unsigned)result[0], result[1]);
    }
    fflush(stdout);
    if (wep(0) != 1) return 4;
    dlclose(lib);
    return 0;
}
