#include "foundation/word/Package.h"

#include "foundation/word/Error.h"
#include "foundation/files/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>
#include <zip.h>

#include <memory>
#include <set>

namespace word {
namespace {

// Limits against damaged or hostile archives: far above any template of ours.
constexpr zip_uint64_t kMaxTotalSize = 128u * 1024u * 1024u;
constexpr zip_int64_t kMaxEntries = 4000;

struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};

struct SourceFreer {
    void operator()(zip_source_t *s) const { zip_source_free(s); }
};

QString fileName(const QString &path) { return QFileInfo(path).fileName(); }

Error invalid(const QString &what, const QString &path)
{
    return Error(ErrorCode::InvalidPackage,
                 QStringLiteral("%1 \"%2\" non è un documento Word (DOCX) valido.")
                     .arg(what, fileName(path)));
}

} // namespace

Package Package::read(const QString &path, const QString &what)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable()) {
        QString w = what;
        w[0] = w[0].toUpper();
        throw Error(ErrorCode::TemplateNotFound,
                    QStringLiteral("%1 \"%2\" non esiste o non è leggibile.").arg(w, path));
    }
    QString capitalised = what;
    capitalised[0] = capitalised[0].toUpper();

    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> z(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err));
    if (!z)
        throw invalid(capitalised, path);

    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count <= 0 || count > kMaxEntries)
        throw invalid(capitalised, path);

    Package package;
    std::set<QString> names;
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE))
            throw invalid(capitalised, path);
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith(QLatin1Char('/')))
            continue;
        // Two entries of one name: readers differ on which one counts, so the document filled
        // would not be the one written. Part names compare without regard to case.
        if (!names.insert(name.toLower()).second)
            throw invalid(capitalised, path);
        // Part names are relative and plain; anything else is not a package we made.
        if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
            || name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            throw invalid(capitalised, path);
        total += st.size;
        if (total > kMaxTotalSize)
            throw invalid(capitalised, path);
        QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t *f = zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0);
        if (!f)
            throw invalid(capitalised, path);
        const zip_int64_t got = st.size ? zip_fread(f, data.data(), st.size) : 0;
        zip_fclose(f);
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size)
            throw invalid(capitalised, path);
        package.m_parts.append({name, data});
    }

    if (!package.contains(QStringLiteral("[Content_Types].xml")) || !package.contains(QStringLiteral("_rels/.rels")))
        throw invalid(capitalised, path);

    const QByteArray types = package.part(QStringLiteral("[Content_Types].xml"));
    bool macros = types.contains("macroEnabled") || types.contains("vbaProject");
    for (const auto &p : std::as_const(package.m_parts)) {
        if (p.first.endsWith(QLatin1String("vbaProject.bin"), Qt::CaseInsensitive))
            macros = true;
    }
    if (macros)
        throw Error(ErrorCode::MacroContent,
                    QStringLiteral("%1 \"%2\" contiene macro e non viene usato.").arg(capitalised, fileName(path)));

    for (const auto &p : std::as_const(package.m_parts)) {
        if (!p.first.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive))
            continue;
        // The attribute as the XML says it, whatever its spacing and quotes; a relationships
        // part that does not read is no package of ours.
        pugi::xml_document rels;
        if (!rels.load_buffer(p.second.constData(), static_cast<size_t>(p.second.size()),
                              pugi::parse_default, pugi::encoding_auto))
            throw invalid(capitalised, path);
        struct Esterni : pugi::xml_tree_walker
        {
            bool trovato = false;
            bool for_each(pugi::xml_node &n) override
            {
                const QString mode = QString::fromUtf8(n.attribute("TargetMode").value()).trimmed();
                trovato = mode.compare(QLatin1String("External"), Qt::CaseInsensitive) == 0;
                return !trovato;
            }
        } esterni;
        rels.traverse(esterni);
        if (esterni.trovato)
            throw Error(ErrorCode::ExternalLink,
                        QStringLiteral("%1 \"%2\" contiene collegamenti a file esterni e non viene usato.")
                            .arg(capitalised, fileName(path)));
    }
    return package;
}

bool Package::contains(const QString &name) const
{
    for (const auto &p : m_parts) {
        if (p.first == name)
            return true;
    }
    return false;
}

QByteArray Package::part(const QString &name) const
{
    for (const auto &p : m_parts) {
        if (p.first == name)
            return p.second;
    }
    return {};
}

void Package::setPart(const QString &name, const QByteArray &data)
{
    for (auto &p : m_parts) {
        if (p.first == name) {
            p.second = data;
            return;
        }
    }
    m_parts.append({name, data});
}

void Package::removePart(const QString &name)
{
    m_parts.removeIf([&](const auto &p) { return p.first == name; });
}

QStringList Package::partNames() const
{
    QStringList names;
    for (const auto &p : m_parts)
        names << p.first;
    return names;
}

void Package::write(const QString &path) const
{
    const auto fail = [&](const QString &reason) {
        return Error(ErrorCode::SaveFailed,
                     QStringLiteral("Impossibile salvare il documento \"%1\": %2.").arg(path, reason));
    };
    const auto zipReason = [](zip_error_t *ze) { return QString::fromUtf8(zip_error_strerror(ze)); };

    // The package is built in memory and written in one piece, so that a full disk leaves the
    // old document whole and is reported.
    zip_error_t ze;
    zip_error_init(&ze);
    std::unique_ptr<zip_source_t, SourceFreer> buffer(zip_source_buffer_create(nullptr, 0, 0, &ze));
    if (!buffer) {
        const QString reason = zipReason(&ze);
        zip_error_fini(&ze);
        throw fail(reason);
    }
    // The archive takes a reference of its own; ours keeps the bytes readable after zip_close().
    zip_source_keep(buffer.get());
    std::unique_ptr<zip_t, ZipCloser> z(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &ze));
    if (!z) {
        zip_source_free(buffer.get()); // the reference the archive did not take
        const QString reason = zipReason(&ze);
        zip_error_fini(&ze);
        throw fail(reason);
    }
    zip_error_fini(&ze);

    // Readers expect the content types first.
    QList<const QPair<QString, QByteArray> *> ordered;
    for (const auto &p : m_parts) {
        if (p.first == QLatin1String("[Content_Types].xml"))
            ordered.prepend(&p);
        else
            ordered.append(&p);
    }
    for (const auto *p : ordered) {
        zip_source_t *src = zip_source_buffer(z.get(), p->second.constData(),
                                              static_cast<zip_uint64_t>(p->second.size()), 0);
        if (!src)
            throw fail(QString::fromUtf8(zip_strerror(z.get())));
        const zip_int64_t index = zip_file_add(z.get(), p->first.toUtf8().constData(), src,
                                               ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            throw fail(QString::fromUtf8(zip_strerror(z.get())));
        }
        zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(z.get()) != 0)
        throw fail(QString::fromUtf8(zip_strerror(z.get())));
    z.release();

    QByteArray bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer.get(), &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(buffer.get()) != 0)
        throw fail(QString::fromUtf8(zip_error_strerror(zip_source_error(buffer.get()))));
    bytes.resize(static_cast<qsizetype>(st.size));
    const zip_int64_t got = zip_source_read(buffer.get(), bytes.data(), st.size);
    zip_source_close(buffer.get());
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size)
        throw fail(QString::fromUtf8(zip_error_strerror(zip_source_error(buffer.get()))));

    QString reason;
    if (!files::writeFile(path, bytes, &reason))
        throw fail(reason);
}

} // namespace word
