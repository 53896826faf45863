/* TWKRUN.DLL: which drive holds a file. For programs outside the system, written in C or C++.
 *
 * Load the library at run time (dlopen) and look the two names up (dlsym). Both use the
 * platform's C calling convention. Strings are length-prefixed: one length byte, then up to 255
 * characters of Windows ANSI text, in the code page of the setting TWK_CODEPAGE (1252 or 1250;
 * without it, from the locale).
 *
 * Drives. The library sees the drive table of the platform that it loads with (libtwkwin.so,
 * beside it), read once, at the first call, from the environment variable TWK_DRIVES or from the
 * file that TWK_SETTINGS names (lines NAME=VALUE):
 *     TWK_DRIVES='C=/home/me;D=cdrom:/media/cd:TWKCD;E=fixed:/srv/games;F=absent;G=nomedia'
 * one entry L=SPEC a drive, SPEC a host folder ("/folder" or "fixed:/folder[:LABEL]", a fixed
 * disk; "cdrom:/folder[:LABEL]", a CD-ROM drive), "absent" or "nomedia" (a drive without a
 * medium); "%XX" stands for any byte. Without the setting, C: is the user's home folder; and a
 * program whose own folder no drive maps gets that folder as a CD-ROM drive under the first free
 * letter from D:. Name every letter from D: to Z: that must not be searched "absent". A value
 * that a setting does not take (an entry of another form, a code page other than the two, a
 * settings file that cannot be read) ends the calling program with a message on standard error
 * that names the setting, and exit code 1: check the settings before the first call.
 *
 * Current drive. It is tried first, and it is the drive of the calling program's working folder
 * at the moment of each call (chdir into a drive's folder before the call to choose it). A working
 * folder that no drive maps gives the root of the drive of the program's own folder, else C:. A
 * program that sets a current directory through the platform's DOS layer (dos::SetCurrentDir in
 * libtwkwin.so) keeps that one, whatever its working folder.
 *
 * Hidden and system files, which the search passes over: a host name that begins with "." is
 * hidden; system files are those that the setting TWK_SYSFILES names, host paths separated by
 * ";" (the same file by any name or link). A file without write permission is read-only, and is
 * found. */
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
