/*
 * Replaces the process's allocation functions with wrappers that forward to glibc and keep a
 * running total and its peak. Each wrapper reports a block it obtained to preso and one about to
 * go to reso, and both count only while g_attiva is set. The counters are atomic because
 * allocations can come from several threads.
 */
#include "PiccoMemoria.h"

#include <atomic>
#include <malloc.h>

// glibc's own allocator, under the names it exports for allocators that wrap it.
extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *__libc_memalign(std::size_t, std::size_t);
void __libc_free(void *);
}

namespace {

std::atomic<bool> g_attiva{false};
std::atomic<long long> g_corrente{0};
std::atomic<long long> g_picco{0};

void preso(void *p)
{
    if (!p || !g_attiva.load(std::memory_order_relaxed))
        return;
    const long long ora = g_corrente.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed)
                          + static_cast<long long>(malloc_usable_size(p));
    long long picco = g_picco.load(std::memory_order_relaxed);
    // A failed exchange reloads picco. With ora at 500, if another thread has just stored 600, the
    // loop ends and the higher peak stays.
    while (ora > picco && !g_picco.compare_exchange_weak(picco, ora, std::memory_order_relaxed)) {
    }
}

void reso(void *p)
{
    // Call this before the block is released, since its size is read from the live block. Freeing
    // blocks older than the measurement can take the total below zero, hence the signed type.
    if (p && g_attiva.load(std::memory_order_relaxed))
        g_corrente.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}

} // namespace

extern "C" {

void *malloc(std::size_t n)
{
    void *p = __libc_malloc(n);
    preso(p);
    return p;
}

void *calloc(std::size_t n, std::size_t s)
{
    void *p = __libc_calloc(n, s);
    preso(p);
    return p;
}

void *realloc(void *vecchio, std::size_t n)
{
    reso(vecchio);
    void *p = __libc_realloc(vecchio, n);
    // When realloc fails for a nonzero n, the old block is still held, so the size reso took off
    // is added back. With n zero a null result adds nothing.
    preso(p ? p : (n ? vecchio : nullptr));
    return p;
}

void free(void *p)
{
    reso(p);
    __libc_free(p);
}

void *memalign(std::size_t allineamento, std::size_t n)
{
    void *p = __libc_memalign(allineamento, n);
    preso(p);
    return p;
}

void *aligned_alloc(std::size_t allineamento, std::size_t n)
{
    return memalign(allineamento, n);
}

int posix_memalign(void **out, std::size_t allineamento, std::size_t n)
{
    void *p = memalign(allineamento, n);
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}

void *valloc(std::size_t n)
{
    return memalign(4096, n);
}

} // extern "C"

namespace picco {

void avvia()
{
    g_attiva.store(false);
    g_corrente.store(0);
    g_picco.store(0);
    g_attiva.store(true);
}

std::size_t ferma()
{
    g_attiva.store(false);
    return static_cast<std::size_t>(g_picco.load());
}

} // namespace picco
