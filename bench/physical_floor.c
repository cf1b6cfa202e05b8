/* The physical floor of the command lines: a C program with no framework that makes the same
 * reads and writes as a command and nothing else, so that what Qt itself costs is visible beside
 * the Qt floors.
 *
 * usage: bench_physical_floor FILE...
 *            reads every file whole and prints how many bytes it read
 *        bench_physical_floor --echo FILE...
 *            reads every file and writes the first file's bytes to standard output, as a
 *            command that prints a level's code writes its bytes
 *        bench_physical_floor --save FILE...
 *            reads every file and writes the first file's bytes back to it whole or not at all:
 *            a new file beside it, fdatasync, rename; prints the bytes read
 *        bench_physical_floor --out OUT BYTES FILE...
 *            reads every file and writes BYTES bytes to OUT, as a command that writes a picture
 *            of that size; prints the bytes read
 */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "physical_io.h"

/* The whole of `path` in a buffer the caller frees; its size in *size. NULL when it fails. */
static char* read_whole(const char* path, size_t* size) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return NULL;
    size_t capacity = 1 << 16;
    size_t used = 0;
    char* bytes = malloc(capacity);
    for (;;) {
        if (bytes == NULL) break;
        if (used == capacity) {
            char* larger = realloc(bytes, capacity * 2);
            if (larger == NULL) break;
            bytes = larger;
            capacity *= 2;
        }
        const ssize_t got = read(fd, bytes + used, capacity - used);
        if (got < 0) break;
        if (got == 0) {
            close(fd);
            *size = used;
            return bytes;
        }
        used += (size_t)got;
    }
    free(bytes);
    close(fd);
    return NULL;
}

static int write_count(const char* path, size_t count) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 0;
    char block[1 << 14];
    memset(block, 0x5a, sizeof block);
    int written = 1;
    while (written && count > 0) {
        const size_t part = count < sizeof block ? count : sizeof block;
        written = physical_write_all(fd, block, part);
        count -= part;
    }
    return close(fd) == 0 && written;
}

int main(int argc, char** argv) {
    int first = 1;
    const char* mode = "";
    const char* out = NULL;
    size_t out_bytes = 0;
    if (argc > 1 && (strcmp(argv[1], "--echo") == 0 || strcmp(argv[1], "--save") == 0)) {
        mode = argv[1];
        first = 2;
    } else if (argc > 3 && strcmp(argv[1], "--out") == 0) {
        mode = argv[1];
        out = argv[2];
        out_bytes = strtoull(argv[3], NULL, 10);
        first = 4;
    }
    long long total = 0;
    char* first_bytes = NULL;
    size_t first_size = 0;
    for (int k = first; k < argc; ++k) {
        size_t size = 0;
        char* bytes = read_whole(argv[k], &size);
        if (bytes == NULL) return 1;
        total += (long long)size;
        if (k == first) {
            first_bytes = bytes;
            first_size = size;
        } else {
            free(bytes);
        }
    }
    int done = 1;
    if (strcmp(mode, "--echo") == 0) {
        done = first_bytes != NULL && physical_write_all(STDOUT_FILENO, first_bytes, first_size);
    } else {
        if (strcmp(mode, "--save") == 0) {
            done = first_bytes != NULL && physical_save(argv[first], first_bytes, first_size);
        } else if (out != NULL) {
            done = write_count(out, out_bytes);
        }
        if (done) printf("%lld\n", total);
    }
    free(first_bytes);
    return done ? 0 : 1;
}
