/* The system calls of a save with no framework, for the physical floors. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes all `size` bytes to `fd`; 0 when a write fails. */
int physical_write_all(int fd, const char* bytes, size_t size);

/* `bytes` written over `path` whole or not at all: a new file beside it, written, fdatasync,
 * renamed over the old one. 0 when any step fails, and then the old file is as it was. */
int physical_save(const char* path, const char* bytes, size_t size);

#ifdef __cplusplus
}
#endif
