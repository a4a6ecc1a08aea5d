#include "ui/fonts.h"

#include <QFontDatabase>
#include <QResource>
#include <fontconfig/fontconfig.h>

namespace fonts {

namespace {

QString& chosen() {
    static QString name;
    return name;
}

// The bytes of a face in the program's resources. An uncompressed one is
// handed over where it lies in the executable, so FreeType reads its
// tables from there rather than from a copy on the heap.
QByteArray face_bytes(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || resource.size() <= 0)
        return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size()));
    return resource.uncompressedData();
}

} // namespace

void prepare() {
    // fontconfig loads its configuration once per process, guarded for
    // threads; a second caller finds it loaded.
    FcInit();
}

QStringList bundled_faces() {
    return {QStringLiteral(":/fonts/DejaVuSans.ttf"), QStringLiteral(":/fonts/DejaVuSans-Bold.ttf"),
            QStringLiteral(":/fonts/DejaVuSans-Oblique.ttf"),
            QStringLiteral(":/fonts/DejaVuSans-BoldOblique.ttf")};
}

bool load(const QStringList& faces) {
    QString name;
    for (const QString& face : faces) {
        const QByteArray bytes = face_bytes(face);
        const int id = bytes.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(bytes);
        const QStringList families =
            id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty() || (!name.isEmpty() && families.constFirst() != name)) {
            chosen().clear();
            return false;
        }
        name = families.constFirst();
    }
    chosen() = name;
    return !name.isEmpty();
}

QString family() {
    if (!chosen().isEmpty())
        return chosen();
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont at_points(qreal points) {
    QFont font(family());
    font.setPointSizeF(points);
    // The hinting Debian's desktops use by default, asked for outright: the
    // advances of hinted glyphs depend on it, and so would every wrap and
    // elision if it came from each machine's font settings.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont for_print(qreal points) {
    QFont font = at_points(points);
    // On paper the outlines are scaled, never fitted to a pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Qt's shaper leaves ligatures out of text with a letter spacing set;
    // 100 % is the face's own spacing.
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    return font;
}

} // namespace fonts
