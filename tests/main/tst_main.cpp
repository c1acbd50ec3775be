#include <QTest>
class TestMain : public QObject { Q_OBJECT };
QTEST_MAIN(TestMain)
#include "tst_main.moc"
