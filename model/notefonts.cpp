// Notation style names, note-font folders and the shared renderer cache.
#include "model/notefonts.h"

#include "model/glyphoutline.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSvgRenderer>

namespace {

// Pairs the name a score file writes for a notation style with the name of that style's note-font
// folder; both are static Latin-1 strings.
struct StyleEntry
{
    const char *name;
    const char *folder;
};

// Indexed by the NotationStyle code.
constexpr StyleEntry styles[NotationStyle::count] = {
    {"KinkoSimple", "Shakuhachi_Kinko_Simple"},
    {"KinkoTrad", "Shakuhachi_Kinko"},
    {"TozanSimple", "Shakuhachi_Tozan_Simple"},
    {"TozanTrad", "Shakuhachi_Tozan"},
    {"Fue", "Shinobue"},
    {"KotoIkuta", "Koto_Ikuta"},
    {"KotoSeiha", "Koto_Seiha"},
    {"SangenIkuta", "Sangen_Ikuta"},
    {"SangenYamada", "Sangen_Yamada"},
    {"ShamisenBunka", "Shamisen_Bunka"},
    {"Doremi", "Doremi"},
    {"Percussion", "Percussion"},
    {"StaffNotation", "Staff_Notation"},
    {"Traverso", "Traverso"},
};

const StyleEntry &entryOf(int code)
{
    // Any code outside 0..count-1 falls back to entry 0, so name(99) gives "KinkoSimple" and the
    // folder name gives "Shakuhachi_Kinko_Simple".
    return styles[(code >= 0 && code < NotationStyle::count) ? code : 0];
}

const QString defaultRoot = QStringLiteral(":/notefonts");

QString &currentRoot()
{
    // The one mutable root, made from defaultRoot on first use; setRoot and resetRoot write it,
    // root() and every built path read it.
    static QString root = defaultRoot;
    return root;
}

// Weak entries only: the cache never keeps a renderer alive by itself.
QHash<QString, std::weak_ptr<QSvgRenderer>> &rendererCache()
{
    static QHash<QString, std::weak_ptr<QSvgRenderer>> cache;
    return cache;
}

// Erases the entries whose renderer no holder keeps any more; run only when a new renderer is
// about to be made, so dead paths do not pile up in the hash.
void dropReleasedRenderers()
{
    auto &cache = rendererCache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->expired())
            it = cache.erase(it);
        else
            ++it;
    }
}

} // namespace

QString NotationStyle::name(int code)
{
    return QString::fromLatin1(entryOf(code).name);
}

int NotationStyle::fromName(const QString &name)
{
    // Exact, case-sensitive match against the written names; a name that matches none returns 0
    // (KinkoSimple).
    for (int code = 0; code < count; ++code) {
        if (name == QLatin1String(styles[code].name))
            return code;
    }
    return KinkoSimple;
}

QString NoteFontFolder::name(int code)
{
    return QString::fromLatin1(entryOf(code).folder);
}

QString NoteFontFolder::path(int code)
{
    // With the default root and code 4 this gives ":/notefonts/Shinobue/".
    return NoteFonts::root() + QLatin1Char('/') + name(code) + QLatin1Char('/');
}

QString NoteFonts::root()
{
    return currentRoot();
}

void NoteFonts::setRoot(const QString &path)
{
    QString root = path;
    // Strips every trailing slash, so "/tmp/fonts//" becomes "/tmp/fonts"; a path of two
    // characters or fewer is kept as given.
    while (root.size() > 2 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    currentRoot() = root;
}

void NoteFonts::resetRoot()
{
    currentRoot() = defaultRoot;
}

QString NoteFonts::commonFontPath()
{
    return root() + QStringLiteral("/Common/Basic.svg");
}

QString NoteFonts::firstFontName(const QString &folder)
{
    // Files only: a folder on disk also lists "." and ".." and subfolders,
    // none of which is a font.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty())
        return QString();
    // completeBaseName drops only the last suffix: "Basic.v2.svg" names the font "Basic.v2".
    return QFileInfo(files.first()).completeBaseName();
}

std::shared_ptr<QSvgRenderer> NoteFonts::renderer(const QString &filePath)
{
    auto &cache = rendererCache();
    // An unknown path reads a default weak pointer, whose lock() is null, so it falls through to
    // making a renderer like an expired entry does.
    if (std::shared_ptr<QSvgRenderer> held = cache.value(filePath).lock())
        return held;
    dropReleasedRenderers();
    auto made = std::make_shared<QSvgRenderer>(filePath);
    // The new renderer's outline cache learns its font file before any caller receives the
    // renderer.
    GlyphOutlineCache::of(made.get())->setFontFile(filePath);
    // Replaces an expired entry of the same path, if one is still there.
    cache.insert(filePath, made);
    return made;
}

std::vector<std::shared_ptr<QSvgRenderer>> NoteFonts::heldRenderers()
{
    std::vector<std::shared_ptr<QSvgRenderer>> held;
    // Read through std::as_const so the loop does not detach the shared hash; expired entries are
    // skipped, not removed.
    for (const std::weak_ptr<QSvgRenderer> &entry : std::as_const(rendererCache())) {
        if (std::shared_ptr<QSvgRenderer> renderer = entry.lock())
            held.push_back(std::move(renderer));
    }
    return held;
}
