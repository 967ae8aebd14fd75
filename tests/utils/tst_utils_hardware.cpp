// The lshw display query and the pixmaps for high-density screens. The test
// runs with QT_SCALE_FACTOR=1.5, so the application's pixel ratio is 1.5.

#include "faketools.h"
#include "utils.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An lshw tree with one display node between the core and network nodes. The expected map in
// displayPropertiesOfOneColon keeps description, product and configuration but not bus info or
// resources, whose values hold further colons. Nothing from the host or network nodes lands under
// display.
const QByteArray LshwReport =
    "host\n"
    "    description: Desktop Computer\n"
    "    product: Box (To be filled)\n"
    "  *-core\n"
    "     description: Motherboard\n"
    "     *-display\n"
    "          description: VGA compatible controller\n"
    "          product: Example Graphics 600\n"
    "          bus info: pci@0000:00:02.0\n"
    "          configuration: driver=i915 latency=0\n"
    "          resources: irq:130 memory:f6000000-f6ffffff\n"
    "     *-network\n"
    "          product: Example Ethernet\n";

// Two numbered display nodes that the test expects merged into one display map. The second node's
// product overwrites the first, the first node's vendor survives, and the node line itself adds a
// display key holding the number after its colon, here 1.
const QByteArray TwoAdapters =
    "  *-display:0\n"
    "       product: First Adapter\n"
    "       vendor: One\n"
    "  *-display:1\n"
    "       product: Second Adapter\n";

// An 8 by 8 drawing, so every size requested in the pixmap rows is a rescale of it.
const QByteArray Svg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8' viewBox='0 0 8 8'>"
    "<rect width='8' height='8' fill='#2080ff'/></svg>";

} // namespace

class TestUtilsHardware : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void displayPropertiesOfOneColon();
    void laterDisplayNodeWinsAndNodeNameIsAProperty();
    void noDisplayNodeMeansNoProduct();
    void lshwFailureIsLogged();
    void pixmapIsReadAtThePhysicalSize_data();
    void pixmapIsReadAtThePhysicalSize();
    void unreadableFileGivesANullPixmap();

private:
    // Holds icon.png and icon.svg, written once in initTestCase and read by the pixmap tests;
    // QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_images;
};

void TestUtilsHardware::initTestCase()
{
    // Every physical size in the data table is the logical size times this ratio; a failure in
    // initTestCase stops Qt Test before any test function runs.
    QCOMPARE(qGuiApp->devicePixelRatio(), 1.5);

    // 40 by 40 pixels, so the 80 by 20 row changes both scale and aspect ratio, and the expected
    // 120 by 30 shows that the aspect ratio is not kept.
    QImage png(40, 40, QImage::Format_ARGB32);
    png.fill(Qt::red);
    QVERIFY(png.save(m_images.filePath(QStringLiteral("icon.png"))));
    QFile svg(m_images.filePath(QStringLiteral("icon.svg")));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    // The QFile is flushed and closed as it goes out of scope at the end of this function, before
    // any test reads it.
    svg.write(Svg);
}

void TestUtilsHardware::displayPropertiesOfOneColon()
{
    FakeTools tools;
    tools.add(QStringLiteral("lshw"), QString(), LshwReport);

    QMap<QString, QMap<QString, QString>> info;
    // An entry under another key, checked afterwards, so getLshwInfo must add to the map rather
    // than replace it.
    info[QStringLiteral("network")][QStringLiteral("kept")] = QStringLiteral("yes");
    QVERIFY(Utils::getLshwInfo(info));
    QCOMPARE(info.value(QStringLiteral("network")).value(QStringLiteral("kept")), QStringLiteral("yes"));
    const QMap<QString, QString> expected{
        {QStringLiteral("description"), QStringLiteral("VGA compatible controller")},
        {QStringLiteral("product"), QStringLiteral("Example Graphics 600")},
        {QStringLiteral("configuration"), QStringLiteral("driver=i915 latency=0")},
    };
    QCOMPARE(info.value(QStringLiteral("display")), expected);

    QString product;
    // getDisplayProduct takes no map, so it makes its own query; the result is the display node's
    // product.
    QVERIFY(Utils::getDisplayProduct(product));
    QCOMPARE(product, QStringLiteral("Example Graphics 600"));
}

void TestUtilsHardware::laterDisplayNodeWinsAndNodeNameIsAProperty()
{
    FakeTools tools;
    tools.add(QStringLiteral("lshw"), QString(), TwoAdapters);

    QMap<QString, QMap<QString, QString>> info;
    QVERIFY(Utils::getLshwInfo(info));
    const QMap<QString, QString> display = info.value(QStringLiteral("display"));
    QCOMPARE(display.value(QStringLiteral("product")), QStringLiteral("Second Adapter"));
    QCOMPARE(display.value(QStringLiteral("vendor")), QStringLiteral("One"));
    QCOMPARE(display.value(QStringLiteral("display")), QStringLiteral("1"));
}

void TestUtilsHardware::noDisplayNodeMeansNoProduct()
{
    FakeTools tools;
    tools.add(QStringLiteral("lshw"), QString(), "  *-network\n       product: Example Ethernet\n");

    QMap<QString, QMap<QString, QString>> info;
    QVERIFY(Utils::getLshwInfo(info));
    QVERIFY(!info.contains(QStringLiteral("display")));

    // Preset so the test can show that a failed lookup empties the out-parameter.
    QString product = QStringLiteral("stale");
    QVERIFY(!Utils::getDisplayProduct(product));
    QVERIFY(product.isEmpty());
}

void TestUtilsHardware::lshwFailureIsLogged()
{
    FakeTools tools;
    tools.hide(QStringLiteral("lshw"));

    QString product = QStringLiteral("stale");
    // The expected text ends with the fake's error output, including its line break; ignoreMessage
    // must be registered before the call that logs.
    QTest::ignoreMessage(QtInfoMsg, "getLshwInfo call lshw failed, err = lshw: command not found\n");
    QVERIFY(!Utils::getDisplayProduct(product));
    QVERIFY(product.isEmpty());
}

void TestUtilsHardware::pixmapIsReadAtThePhysicalSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<QSize>("physical");

    // 16 times 1.5 gives exactly 24.
    QTest::newRow("svg drawn at 1.5") << "icon.svg" << QSize(16, 16) << QSize(24, 24);
    // 15 times 1.5 is 22.5, which is expected to round up to 23.
    QTest::newRow("half pixel goes up") << "icon.svg" << QSize(15, 15) << QSize(23, 23);
    QTest::newRow("png scaled while read") << "icon.png" << QSize(80, 20) << QSize(120, 30);
}

void TestUtilsHardware::pixmapIsReadAtThePhysicalSize()
{
    QFETCH(QString, file);
    QFETCH(QSize, logical);
    QFETCH(QSize, physical);
    const QString path = m_images.filePath(file);

    // loadScaledPixmap and hidpiPixmap must agree: the pixels are the physical size and the ratio
    // is the application's, so each pixmap draws at the logical size.
    for (const QPixmap &pixmap : {Utils::loadScaledPixmap(path, logical), Utils::hidpiPixmap(path, logical)}) {
        QCOMPARE(pixmap.size(), physical);
        QCOMPARE(pixmap.devicePixelRatio(), 1.5);
    }
}

void TestUtilsHardware::unreadableFileGivesANullPixmap()
{
    QFile junk(m_images.filePath(QStringLiteral("junk.png")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();

    // Unparsable content and a missing file both give a null pixmap.
    QVERIFY(Utils::hidpiPixmap(junk.fileName(), QSize(16, 16)).isNull());
    QVERIFY(Utils::hidpiPixmap(m_images.filePath(QStringLiteral("missing.svg")), QSize(16, 16)).isNull());
}

QTEST_MAIN(TestUtilsHardware)
#include "tst_utils_hardware.moc"
