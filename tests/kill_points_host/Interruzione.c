/* Loaded with LD_PRELOAD into a driver: stops the process with SIGKILL just before the N-th call
 * of a call that changes files (write, pwrite, fsync, fdatasync, ftruncate, rename, unlink and
 * their variants), N from VELSOR_INTERROMPI_A. Calls are counted only once the driver arms the
 * count (velsor_interruzione_arma), so that its own set-up is not swept. With
 * VELSOR_INTERRUZIONI_FILE set, the number of calls counted is written there when the process
 * ends normally. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static long limite = 0;
static long conteggio = 0;
static int armata = 0;
static int chiusa = 0;

__attribute__((constructor)) static void avvia(void)
{
    const char *n = getenv("VELSOR_INTERROMPI_A");
    limite = n ? atol(n) : 0;
}

void velsor_interruzione_arma(void) { armata = 1; }

static void conta(void)
{
    if (!armata || chiusa)
        return;
    ++conteggio;
    if (limite > 0 && conteggio == limite)
        kill(getpid(), SIGKILL);
}

__attribute__((destructor)) static void chiudi(void)
{
    const char *f = getenv("VELSOR_INTERRUZIONI_FILE");
    chiusa = 1;
    if (!f)
        return;
    FILE *o = fopen(f, "w");
    if (o) {
        fprintf(o, "%ld\n", conteggio);
        fclose(o);
    }
}

#define REALE(tipo, nome, ...)                                                                       \
    static tipo (*reale)(__VA_ARGS__) = NULL;                                                        \
    if (!reale)                                                                                      \
        reale = (tipo(*)(__VA_ARGS__))dlsym(RTLD_NEXT, nome);

ssize_t write(int fd, const void *b, size_t n)
{
    REALE(ssize_t, "write", int, const void *, size_t)
    conta();
    return reale(fd, b, n);
}

ssize_t writev(int fd, const struct iovec *v, int n)
{
    REALE(ssize_t, "writev", int, const struct iovec *, int)
    conta();
    return reale(fd, v, n);
}

ssize_t pwrite(int fd, const void *b, size_t n, off_t o)
{
    REALE(ssize_t, "pwrite", int, const void *, size_t, off_t)
    conta();
    return reale(fd, b, n, o);
}

ssize_t pwrite64(int fd, const void *b, size_t n, off64_t o)
{
    REALE(ssize_t, "pwrite64", int, const void *, size_t, off64_t)
    conta();
    return reale(fd, b, n, o);
}

int fsync(int fd)
{
    REALE(int, "fsync", int)
    conta();
    return reale(fd);
}

int fdatasync(int fd)
{
    REALE(int, "fdatasync", int)
    conta();
    return reale(fd);
}

int ftruncate(int fd, off_t n)
{
    REALE(int, "ftruncate", int, off_t)
    conta();
    return reale(fd, n);
}

int ftruncate64(int fd, off64_t n)
{
    REALE(int, "ftruncate64", int, off64_t)
    conta();
    return reale(fd, n);
}

int rename(const char *a, const char *b)
{
    REALE(int, "rename", const char *, const char *)
    conta();
    return reale(a, b);
}

int renameat(int da, const char *a, int verso, const char *b)
{
    REALE(int, "renameat", int, const char *, int, const char *)
    conta();
    return reale(da, a, verso, b);
}

int renameat2(int da, const char *a, int verso, const char *b, unsigned int f)
{
    REALE(int, "renameat2", int, const char *, int, const char *, unsigned int)
    conta();
    return reale(da, a, verso, b, f);
}

int unlink(const char *p)
{
    REALE(int, "unlink", const char *)
    conta();
    return reale(p);
}

int unlinkat(int fd, const char *p, int f)
{
    REALE(int, "unlinkat", int, const char *, int)
    conta();
    return reale(fd, p, f);
}
