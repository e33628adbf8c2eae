/*
 * Passes libFuzzer's bytes to one entry point and aborts on a non-empty result, which libFuzzer
 * reports as a crash.
 */
#include "entradas.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const quint8 *data, std::size_t size)
{
    const QString fallo = Entradas::ad243(QByteArrayView(data, qsizetype(size)));
    if (!fallo.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fallo));
        std::abort();
    }
    return 0;
}
