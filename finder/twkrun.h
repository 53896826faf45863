/* TWKRUN.DLL: which drive holds a file. For programs outside the system, written in C or C++.
 *
 * Load the library at run time (dlopen) and look the two names up (dlsym). Both use the
 * platform's C calling convention. Strings are length-prefixed: one length byte, then up to 255
 * characters of Windows ANSI text. */
#ifndef TWKRUN_H
#define TWKRUN_H

#ifdef __cplusplus
extern "C" {
#endif

/* Finds the drive whose root holds relativePath (a path below a drive's root, without drive
 * letter or leading backslash, wildcards allowed). Tries the caller's current drive first, then
 * D: to Z:, passing over absent drives and drives without a medium. Only normal files count:
 * not folders, hidden or system files.
 * result: the caller's buffer of 256 bytes. Exactly two bytes are written: the length 1 and
 * the upper-case drive letter, or '*' when no drive tried holds the file.
 * relativePath is not changed. */
void FINDFILETWK(unsigned char* result, const unsigned char* relativePath);

/* The library's exit procedure: runs its exit procedures and returns 1. The library calls it
 * itself when it is unloaded; reason 0 is an unload, 1 the end of the system. */
int WEP(int reason);

#ifdef __cplusplus
}
#endif

#endif
