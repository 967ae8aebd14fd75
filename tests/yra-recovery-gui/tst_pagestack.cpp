// The page stack that both windows share, in a page area of its own that
// the test resizes: the page on show fills the area whatever way it came
// back.

#include "pagestack.h"

#include <QHBoxLayout>
#include <QTest>

#include <memory>

class TestPageStack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startPageFollowsTheAreaAfterTheResult_data();
    void startPageFollowsTheAreaAfterTheResult();
};

void TestPageStack::startPageFollowsTheAreaAfterTheResult_data()
{
    QTest::addColumn<bool>("backButton");
    QTest::newRow("OK on the result page") << false;
    QTest::newRow("back button on a classic result page") << true;
}

void TestPageStack::startPageFollowsTheAreaAfterTheResult()
{
    QFETCH(bool, backButton);
    QWidget area;
    auto *layout = new QHBoxLayout(&area);
    auto *back = new QWidget(&area);
    PageStack stack(layout, back);
    area.resize(400, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    // A module's road: the start page, progress, back, then the result.
    auto *start = new QWidget;
    auto *result = new QWidget;
    result->setAccessibleDescription(QStringLiteral("ResultWidget"));
    stack.push(nullptr, start);
    stack.push(nullptr, new QWidget);
    stack.pop();
    stack.push(nullptr, result);
    if (backButton)
        stack.goBack();
    else
        stack.backToFirst();
    QCOMPARE(stack.size(), 1);
    QVERIFY(start->isVisible() && result->isHidden());
    QTRY_COMPARE(start->geometry(), layout->contentsRect());
    const QSize margins = area.size() - start->size();

    area.resize(900, 700);
    QTRY_COMPARE(layout->contentsRect().size(), QSize(900, 700) - margins);
    QTRY_COMPARE(start->geometry(), layout->contentsRect());
}

QTEST_MAIN(TestPageStack)
#include "tst_pagestack.moc"
