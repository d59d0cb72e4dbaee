// Every window of the registry, opened on a database with a product that has
// prices, packs, movements and an equivalent, shows the columns of its grids
// (every page, the detail pages too) under captions: never under the bare
// name of a field or column behind them, such as "URUNADI", "HAREKET_ID" or
// "SeriNo".

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "data/AppManager.h"
#include "data/SeriMiad.h"
#include "data/StokFiyat.h"
#include "data/YetkiManager.h"
#include "ui/FRepoSecim.h"
#include "ui/WindowRegistry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

using namespace kalmora::test;

namespace {

// A header that reads like a field: a column name ("BARKOD", "HAREKET_ID"),
// a property name ("SeriNo", "SatisFiyat") or a bare id.
bool fieldName(const QString &aHeader)
{
    static const QRegularExpression column(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$|^[A-Z][A-Z0-9]{4,}$"));
    static const QRegularExpression property(QStringLiteral("^[A-Z][a-z0-9]+([A-Z][a-z0-9]*)+$"));
    const QString h = aHeader.trimmed();
    return column.match(h).hasMatch() || property.match(h).hasMatch()
        || h.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0;
}

// The shown headers of every grid and tree of the window that read like fields.
QStringList fieldHeaders(QWidget *aWindow)
{
    QStringList found;
    for (QAbstractItemView *view : aWindow->findChildren<QAbstractItemView *>()) {
        auto *table = qobject_cast<QTableView *>(view);
        auto *tree = qobject_cast<QTreeView *>(view);
        if ((!table && !tree) || !view->model() || !view->isVisibleTo(aWindow))
            continue;
        QHeaderView *header = table ? table->horizontalHeader() : tree->header();
        if (header->isHidden())
            continue;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const bool hidden = table ? table->isColumnHidden(c) : tree->isColumnHidden(c);
            const QString text = view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!hidden && fieldName(text))
                found << view->objectName() + QStringLiteral(": ") + text;
        }
    }
    return found;
}

} // namespace

class tst_GridCaptions : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb m_stock;
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;

private slots:
    void initTestCase()
    {
        m_db.Open();
        m_stock.OpenOn(m_db.db);
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        fixture::AktifKalfa(*m_setup);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);

        // One product with something on every page of the product list.
        const QDateTime now = QDateTime::currentDateTime();
        const int grup = m_stock.Grup(QStringLiteral("İlaç"));
        const int urun = m_stock.Urun(QStringLiteral("8690000001230"), QStringLiteral("AAA BAŞLIK"), grup,
                                      {{"MUADIL_GRUP_NO", 91}, {"MUADIL_KODU", "E091"}});
        m_stock.Urun(QStringLiteral("8690000001247"), QStringLiteral("AAA BAŞLIK MUADİL"), grup,
                     {{"MUADIL_GRUP_NO", 91}, {"MUADIL_KODU", "E091"}});
        const int fis = m_stock.Fis(1, now.addDays(-1));
        m_stock.Hareket(fis, urun, 1, 1, 3, now.addDays(-1), false, 0, 12.5);
        m_stock.Seri(urun, QStringLiteral("BS-1"), smdtStokta, 1, QDateTime(QDate(2029, 1, 1), QTime(0, 0)),
                     QStringLiteral("P1"));
        m_stock.Fiyat(urun, sfytAlis, now.addDays(-2), 7.5);
        m_stock.Fiyat(urun, sfytSatis, now.addDays(-2), 10);
    }
    void cleanupTestCase()
    {
        m_wiring.reset();
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        m_setup.reset();
        m_stock.Close();
        m_db.Close();
    }
    void cleanup() { closeShownWindows(); }

    void windows_data()
    {
        QTest::addColumn<QString>("window");
        QStringList names = TWindowRegistry::Instance().ClassNames();
        names.sort();
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void windows()
    {
        QFETCH(QString, window);
        // A question or message a window shows on opening is closed; only
        // these, by title and their text, are expected (the SMS
        // windows' account dialog, the picture download and the İTS portal
        // without their addresses, the preview without a design and then its designer, the
        // register's departments); any other fails the row.
        const QMultiHash<QString, QString> expected{
            {QStringLiteral("TFGenelMesajGonderimi"), QStringLiteral("SMS Hesap Bilgileri|")},
            {QStringLiteral("TFUrunKampanyaBilgileri"), QStringLiteral("SMS Hesap Bilgileri|")},
            {QStringLiteral("TFIlaciBitecekHastalaraHatirlatma"), QStringLiteral("SMS Hesap Bilgileri|")},
            {QStringLiteral("TFUrunResimleriniIndir"),
             QStringLiteral("Hata|Ürün resimlerinin indirme adresi program ayarlarında")},
            // The preview opened without a design to show.
            {QStringLiteral("TFRaporOnizleme"), QStringLiteral("Uyarı|Tasarım Yapılmamış!")},
            // and then the designer, to make one.
            {QStringLiteral("TFRaporOnizleme"), QStringLiteral("Rapor Tasarımı|")},
            // The cash register's departments ask whether to edit the program's.
            {QStringLiteral("TFOkcDepartmanListesi"), QStringLiteral("Onay|Programdaki departman tanımı cihazdaki ile uyumsuz!")},
            // The day documents open their day's document, numbered from the
            // series the program's database feeder writes and this one lacks.
            {QStringLiteral("TFHizliStokGirisi"), QStringLiteral("Hata|Kayıt Numarası Anahtarı Bulunamadı!")},
            {QStringLiteral("TFZayiat"), QStringLiteral("Hata|Kayıt Numarası Anahtarı Bulunamadı!")},
            // The portal's page without the portal's address set.
            {QStringLiteral("TFItsOnlineIslemler"), QStringLiteral("Uyarı|İTS portalının adresi tanımlı değil.")}};
        // The dialogs this window is known to show, each closed as it shows;
        // the guard fails the row on any other.
        kalmora::test::TDialogAnswers answers;
        for (const QString &allowed : expected.values(window))
            answers.expectEvery(allowed.section(u'|', 0, 0), allowed.section(u'|', 1),
                                [](QWidget *modal) { QTimer::singleShot(0, modal, &QWidget::close); });
        std::unique_ptr<QWidget> form;
        try {
            form = TWindowRegistry::Instance().Create(window, nullptr, {}, false);
        } catch (const std::exception &) {
            QSKIP("the window opens only with its parameters");
        }
        QVERIFY(form);
        QPointer<QWidget> open(form.get());
        form->show();
        QCoreApplication::processEvents();
        if (!open || !open->isVisible()) {
            // Closed itself at once (a tool whose service is not set up here).
            if (!open)
                (void)form.release();
            return;
        }
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The detail pages of a list are filled while "Detay Ekranı" is down.
        if (auto *list = qobject_cast<TFRepoSecim *>(form.get()))
            if (QAction *details = list->btnDetailsMonitor(); details && details->isEnabled() && !details->isChecked())
                details->trigger();
        QStringList found = fieldHeaders(form.get());
        // Every page of every tab.
        for (QTabWidget *tabs : form->findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                for (const QString &f : fieldHeaders(form.get()))
                    if (!found.contains(f))
                        found << f;
            }
        }
        form.reset();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QTEST_MAIN(tst_GridCaptions)
#include "tst_gridcaptions.moc"
