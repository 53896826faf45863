/* ABOUTTWK.DLL: the publisher's about box, for a host program that links against the library.
 *
 * Both names use the platform's C calling convention. All calls come on the host's one thread.
 * The library has its own application and screen objects, made when it is loaded; the host's are
 * never touched. */
#ifndef ABOUTTWK_H
#define ABOUTTWK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Request 1 creates the about box and its product-line panel, hidden; request 2 shows the box
 * modally and returns when the user has closed it (the host's windows and timers keep being
 * served meanwhile); request 3 frees both forms. Any other request does nothing.
 * Keep the order: 1 once, then 2 any number of times, then 3; a 1 after a 3 makes a fresh pair.
 * A request 2 or 3 without a living pair does nothing.
 * Reserved is never read. Requests 1 and 2 set the library's click-sound switch from the low
 * byte of Sound (0 off, anything else on); the box switches it off again 200 ms after its
 * creation. The result is always 0. */
int16_t SHOWABOUTTWK(int16_t Request, int16_t Reserved, uint16_t Sound);

/* The library's exit procedure: frees the application object, with any form a missing request 3
 * left, then the screen object, and returns 1. The library runs it itself when it is unloaded;
 * calling it twice is harmless. */
int WEP(int reason);

#ifdef __cplusplus
}
#endif

#endif
