#include "utils.h"

#include "process.h"

#include <QDebug>
#include <QGuiApplication>
#include <QImageReader>

namespace {

const QString DisplayClass = QStringLiteral("display");

// Stores the "name: value" lines of one lshw display node. A line with more
// than one colon (a bus address, a resource list) is not a plain property.
void readDisplayNode(const QString &node, QMap<QString, QString> &properties)
{
    const QStringList lines = node.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList pieces = line.trimmed().split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (pieces.size() == 2)
            properties.insert(pieces.at(0).trimmed(), pieces.at(1).trimmed());
    }
}

qreal applicationPixelRatio()
{
    // The highest ratio of the screens; a program without a graphical
    // application object draws at ratio 1.
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

} // namespace

namespace Utils {

bool getLshwInfo(QMap<QString, QMap<QString, QString>> &info)
{
    QString out;
    QString err;
    if (!Process::spawnCmd(QStringLiteral("lshw"), {}, out, err)) {
        qInfo().noquote() << "getLshwInfo call lshw failed, err =" << err;
        return false;
    }

    // "*-" opens every hardware node of the report.
    const QStringList nodes = out.split(QStringLiteral("*-"));
    for (const QString &node : nodes) {
        if (node.startsWith(DisplayClass))
            readDisplayNode(node, info[DisplayClass]);
    }
    return true;
}

bool getDisplayProduct(QString &product)
{
    product.clear();
    QMap<QString, QMap<QString, QString>> info;
    if (!getLshwInfo(info))
        return false;

    const QMap<QString, QString> display = info.value(DisplayClass);
    const auto found = display.constFind(QStringLiteral("product"));
    if (found == display.constEnd())
        return false;
    product = found.value();
    return true;
}

QPixmap loadScaledPixmap(const QString &path, const QSize &size)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return QPixmap(path);

    // Read at the physical size, so that scalable formats are drawn sharp
    // instead of being scaled afterwards.
    const qreal ratio = applicationPixelRatio();
    reader.setScaledSize(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap hidpiPixmap(const QString &path, const QSize &size)
{
    QPixmap pixmap = loadScaledPixmap(path, size);
    pixmap.setDevicePixelRatio(applicationPixelRatio());
    return pixmap;
}

} // namespace Utils
