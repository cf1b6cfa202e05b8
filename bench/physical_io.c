/* Puts a buffer out through repeated writes, and builds the whole-file save on that same loop. */
#define _POSIX_C_SOURCE 200809L
#include "physical_io.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int physical_write_all(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t put = write(fd, bytes, size);
        if (put <= 0) return 0;
        /* A write may take fewer bytes than asked, so the rest goes round again. */
        bytes += put;
        size -= (size_t)put;
    }
    return 1;
}

int physical_save(const char* path, const char* bytes, size_t size) {
    const size_t length = strlen(path);
    /* Seven suffix characters and the terminator: a 5-character path takes 13 bytes. */
    char* temporary = malloc(length + 8);
    if (temporary == NULL) return 0;
    memcpy(temporary, path, length);
    memcpy(temporary + length, ".XXXXXX", 8);
    const int fd = mkstemp(temporary);
    int saved = fd >= 0 && physical_write_all(fd, bytes, size) && fdatasync(fd) == 0;
    if (fd >= 0 && close(fd) != 0) saved = 0;
    /* Renamed only once synced and closed, so a partial file never replaces the old one. */
    if (saved) saved = rename(temporary, path) == 0;
    if (!saved && fd >= 0) unlink(temporary);
    free(temporary);
    return saved;
}
