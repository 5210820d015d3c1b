// Builds the Word templates of the templates folder from their readable sources:
//   velsor_make_templates <sources folder> <templates folder>

#include "foundation/word/TemplateWriter.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <sources folder> <templates folder>\n", argv[0]);
        return 2;
    }
    try {
        const QStringList built = word::buildTemplates(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        std::printf("%lld Word templates built\n", static_cast<long long>(built.size()));
    } catch (const word::Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
