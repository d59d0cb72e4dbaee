// The main window's record actions: the focused row of the active window
// (never the context of an earlier pop-up elsewhere), the view right of the
// opened window, the account card by account kind, the copies, and actions
// disabled until their window is registered.

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "data/YetkiBase.h"
#include "tests/data/KullaniciTestFixture.h"
#include "data/YetkiManager.h"
#include "main/forms/RecordActionList.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoKart.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

// A list window whose focused row is an account.
class TAccountList : public QWidget {
    Q_OBJECT
public:
    explicit TAccountList(int aCariId) : FCariId(aCariId) {}
    Q_INVOKABLE void PublishContext()
    {
        GlobalContextList().SetValue(QStringLiteral("ActiveCariID"), QString::number(FCariId));
        GlobalContextList().SetValue(QStringLiteral("ActiveCariGrup"), QStringLiteral("3"));
        GlobalContextList().SetValue(QStringLiteral("HastaTCNo"), QStringLiteral("12345678901"));
    }

private:
    int FCariId;
};

// A card and a list window of other subsystems, as the launchers open them.
class TFTestKart : public TFRepoKart {
    Q_OBJECT
public:
    using TFRepoKart::TFRepoKart;
};
class TFTestListe : public TFRepoHareket {
    Q_OBJECT
public:
    using TFRepoHareket::TFRepoHareket;
    void NewEntity() override {}
    void LoadEntity(int) override {}
};

// A report screen of another library: no record of its own, only the
// product it is about.
class TFTestRapor : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int InitialStokID MEMBER InitialStokID)
    Q_PROPERTY(QString InitialStokAdi MEMBER InitialStokAdi)
public:
    using TFRepoForm::TFRepoForm;
    int InitialStokID = 0;
    QString InitialStokAdi;
};

// A product list whose focused row is a product.
class TProductList : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE void PublishContext()
    {
        GlobalContextList().SetValue(QStringLiteral("ActiveStokID"), QStringLiteral("7"));
        GlobalContextList().SetValue(QStringLiteral("StokAdi"), QStringLiteral("ASPİRİN"));
    }
};

namespace {

// Rights of the active user: exactly the given full codes.
void setRights(const QStringList &aCodes)
{
    QList<QPair<QString, bool>> haklar;
    for (const char *code : {"tanımlar.caritanımları.görüntüle", "tanımlar.hastatanımları.görüntüle",
                             "tanımlar.doktortanımları.görüntüle"})
        haklar.append({QString::fromUtf8(code), aCodes.contains(TYetkiManager::KokKod + u'.' + QString::fromUtf8(code))});
    fixture::SetRights(haklar);
}

} // namespace

class tst_RecordActions : public QObject {
    Q_OBJECT

    QMdiArea *m_area = nullptr;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<TRecordActionList> m_actions;
    QList<QPair<QString, TFormParameters>> m_opened;
    // The test windows opened modally, closed again at once (they have no title).
    std::unique_ptr<kalmora::test::TDialogAnswers> m_dialogs;

    // Registers a card (aCard) or a list window under aClass; the factory
    // notes the parameters and writes the launcher's own into the window.
    void registerWindow(const QString &aClass, const QString &aSection = {}, bool aCard = false)
    {
        TWindowRegistry::Instance().Register(
            aClass,
            [this, aClass, aCard](QWidget *aOwner, const TFormParameters &aParameters) -> std::unique_ptr<QWidget> {
                m_opened.append({aClass, aParameters});
                std::unique_ptr<TFRepoEntityForm> form;
                if (aCard)
                    form = TFRepoForm::CreateAndSetupForm<TFTestKart>(aOwner);
                else
                    form = TFRepoForm::CreateAndSetupForm<TFTestListe>(aOwner);
                TFormParameters launcher;
                for (const auto &pair : aParameters)
                    if (form->metaObject()->indexOfProperty(pair.first.toLatin1().constData()) >= 0)
                        launcher.append(pair);
                TFRepoForm::SetFormParameters(form.get(), launcher);
                // The modal window is closed again at once.
                const auto sonra = [](QWidget *aDialog) {
                    if (auto *d = qobject_cast<QDialog *>(aDialog))
                        d->reject();
                };
                if (aCard)
                    m_dialogs->expectWindow<TFTestKart>({}, sonra);
                else
                    m_dialogs->expectWindow<TFTestListe>({}, sonra);
                return form;
            },
            aSection);
    }
    QVariant openedValue(const QString &aName) const
    {
        for (const auto &[name, value] : m_opened.last().second)
            if (name == aName)
                return value;
        return {};
    }

private slots:
    void init()
    {
        m_main = std::make_unique<QWidget>();
        m_area = new QMdiArea(m_main.get());
        m_main->resize(800, 600);
        m_main->show();
        m_actions = std::make_unique<TRecordActionList>(m_area, m_main.get());
        m_opened.clear();
        m_dialogs = std::make_unique<kalmora::test::TDialogAnswers>();
        setRights({"kalmora.tanımlar.caritanımları.görüntüle", "kalmora.tanımlar.hastatanımları.görüntüle",
                   "kalmora.tanımlar.doktortanımları.görüntüle"});
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isModal())
                w->close();
        m_actions.reset();
        m_main.reset();
        m_dialogs.reset();
        for (const QString &c : TWindowRegistry::Instance().ClassNames())
            TWindowRegistry::Instance().Unregister(c);
    }

    // Ctrl+F3 acts on the active window's focused row, not on the account of
    // the last pop-up opened in another window.
    void focusedRowOfTheActiveWindow()
    {
        registerWindow(QStringLiteral("TFCariHareketIslemleri"));
        auto *first = m_area->addSubWindow(new TAccountList(11));
        auto *second = m_area->addSubWindow(new TAccountList(22));
        first->show();
        second->show();
        m_area->setActiveSubWindow(first);
        qobject_cast<TAccountList *>(first->widget())->PublishContext(); // a pop-up opened there
        m_area->setActiveSubWindow(second);
        QVERIFY(m_actions->Execute(QStringLiteral("actCariOdeme")));
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(openedValue(QStringLiteral("InitialCariId")).toInt(), 22);
        QCOMPARE(openedValue(QStringLiteral("LoadEntityId")).toInt(), 0);

        // A window that publishes nothing: no record, not the earlier one.
        auto *plain = m_area->addSubWindow(new QWidget);
        plain->show();
        m_area->setActiveSubWindow(plain);
        QVERIFY(m_actions->Execute(QStringLiteral("actCariOdeme")));
        QCOMPARE(openedValue(QStringLiteral("InitialCariId")).toInt(), -1);
        QCOMPARE(m_actions->Action(QStringLiteral("actCariOdeme"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+F3")));
    }

    // The view right of the window's section decides; without it nothing opens.
    void viewRightChecked_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("with the right") << QStringList{"kalmora.tanımlar.doktortanımları.görüntüle"} << true;
        QTest::newRow("without it") << QStringList{"kalmora.tanımlar.caritanımları.görüntüle"} << false;
    }
    void viewRightChecked()
    {
        QFETCH(QStringList, rights);
        QFETCH(bool, opens);
        setRights(rights);
        registerWindow(QStringLiteral("TFDoktor"), QStringLiteral("tanımlar.doktortanımları"), true);
        auto *list = m_area->addSubWindow(new TAccountList(5)); // a doctor account (group 3)
        list->show();
        m_area->setActiveSubWindow(list);
        kalmora::test::TRecordedInteraction recorded;
        QCOMPARE(m_actions->Execute(QStringLiteral("actCariKart")), opens);
        if (opens) {
            QCOMPARE(m_opened.last().first, QStringLiteral("TFDoktor"));
            QCOMPARE(openedValue(QStringLiteral("LoadEntityId")).toInt(), 5);
        } else {
            QVERIFY(m_opened.isEmpty());
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Hata|Kullanıcının Görüntüleme Yetkisi Yok!")});
        }
    }

    // The identity number is copied only with the patients' view right.
    void identityCopy()
    {
        auto *list = m_area->addSubWindow(new TAccountList(5));
        list->show();
        m_area->setActiveSubWindow(list);
        QApplication::clipboard()->clear();
        QVERIFY(m_actions->Execute(QStringLiteral("actHastaTCNoCopy")));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12345678901"));
        setRights({});
        QApplication::clipboard()->clear();
        kalmora::test::TRecordedInteraction recorded;
        QVERIFY(!m_actions->Execute(QStringLiteral("actHastaTCNoCopy")));
        QVERIFY(QApplication::clipboard()->text().isEmpty());
    }

    // The product's monthly and patient reports are report screens: they open
    // with the product alone, as a report screen shows itself.
    void productReportScreens_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::newRow("monthly") << "actStokAylik" << "TFStokAylik";
        QTest::newRow("patients") << "actStokHasta" << "TFStokHastalar";
    }
    void productReportScreens()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        int shown = -1;
        kalmora::test::TDialogAnswers dialogs;
        THookRegistration screen = TWindowRegistry::Instance().Install(
            window, [&shown, &dialogs](QWidget *aOwner, const TFormParameters &aParameters) -> std::unique_ptr<QWidget> {
                auto form = std::make_unique<TFTestRapor>(aOwner);
                // As every registered window: a parameter it lacks raises.
                TFRepoForm::SetFormParameters(form.get(), aParameters);
                shown = form->InitialStokID;
                // The test's report window has no title.
                dialogs.expectWindow<TFTestRapor>({}, [](QWidget *aDialog) {
                    if (auto *d = qobject_cast<QDialog *>(aDialog))
                        d->reject();
                });
                return form;
            });
        auto *list = m_area->addSubWindow(new TProductList);
        list->show();
        m_area->setActiveSubWindow(list);
        kalmora::test::TRecordedInteraction recorded;
        QVERIFY(m_actions->Execute(action));
        QCOMPARE(shown, 7);
        QVERIFY2(recorded.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(recorded.Record->Texts(QStringLiteral("message")).join(u'|')));
    }

    void disabledUntilRegistered()
    {
        QAction *card = m_actions->Action(QStringLiteral("actStokKart"));
        QVERIFY(!card->isEnabled());
        registerWindow(QStringLiteral("TFStok"), {}, true);
        QVERIFY(card->isEnabled());
        QVERIFY(!m_actions->Action(QStringLiteral("actStokBekleyenSiparis"))->isEnabled()
                || !m_actions->Execute(QStringLiteral("actStokBekleyenSiparis")));
        QCOMPARE(m_actions->Actions(QStringLiteral("Stok")).size(), 17);
    }
};

QTEST_MAIN(tst_RecordActions)
#include "tst_recordactions.moc"
