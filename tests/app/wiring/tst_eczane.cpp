// "Eczane Tanımları": opened by the main menu's class name, the stored
// pharmacy parameters shown with the passwords masked, typing and F2, the
// save checks with their messages, the confirmations of cleared captions
// and shelf tracking, the customer-information flag and the close prompt.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/app/wiring/DialogAnswers.h"

#include "app/wiring/Wiring.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "main/MainMenu.h"
#include "main/forms/FEczane.h"
#include "stock/StokUrunGrubuService.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/WindowRegistry.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

#include <deque>

using namespace kalmora::test;

namespace {

// What is stored now, read through a service of its own.
template <class F>
auto stored(F aRead)
{
    TEczaneParametreleriService service;
    const std::unique_ptr<TEczaneParametreleri> model = service.LoadParametre();
    return aRead(*model);
}
#define STORED(member) stored([](const TEczaneParametreleri &p) { return p.member; })

void yaz(QLineEdit *aEdit, const QString &aText)
{
    aEdit->setFocus();
    aEdit->selectAll();
    QTest::keyClick(aEdit, Qt::Key_Delete);
    typeText(aEdit, aText);
}

void f2(QWidget *aCard)
{
    showActive(aCard); // back from the previous message
    QWidget *focus = aCard->focusWidget();
    QTest::keyClick(focus ? focus : aCard, Qt::Key_F2);
}

QString cusInfo() { return QDir(Tools::GetRunningPath()).filePath(QStringLiteral("CusInfo.ini")); }

} // namespace

class tst_Eczane : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    int m_ilac = 0;
    int m_kozmetik = 0;

    // Opens the window as the menu command does, by the item's class name.
    TFEczane *ac()
    {
        const TMainMenuItem *item = MainMenu::Find(QStringLiteral("miEczaneTanimlari"));
        if (!item)
            return nullptr;
        TFRepoKart::Execute(item->Target, nullptr, 0, false, false, {}, fskNormal);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TFEczane *>(w); form && form->isVisible()) {
                showActive(form);
                return form;
            }
        return nullptr;
    }
    static QLineEdit *edit(TFEczane *aCard, const char *aName)
    {
        return aCard->findChild<QLineEdit *>(QString::fromLatin1(aName));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_db.Open();
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        TStokUrunGrubuService gruplar;
        gruplar.SetEntity(std::make_unique<TStokUrunGrubu>(QStringLiteral("İLAÇ"), 10, stIlac, 25, false));
        gruplar.Save();
        m_ilac = gruplar.Entity()->Id();
        gruplar.SetEntity(std::make_unique<TStokUrunGrubu>(QStringLiteral("KOZMETİK"), 20, stIlacDisi, 40, false));
        gruplar.Save();
        m_kozmetik = gruplar.Entity()->Id();
    }
    void cleanupTestCase()
    {
        m_wiring.reset();
        QTest::qWait(0);
        m_db.Close();
    }
    void init()
    {
        TEczaneParametreleriService service;
        auto p = service.LoadParametre();
        p->EczaneAdi = QStringLiteral("MERKEZ ECZANESİ");
        p->EMail = QStringLiteral("merkez@ornek.com.tr");
        p->Web = QStringLiteral("www.ornek.com.tr");
        p->GLN = QStringLiteral("8680001000010");
        p->Password = QStringLiteral("its-gizli");
        p->RafTakip = true;
        p->CariOzelGrup2 = QStringLiteral("Bölge");
        p->CariOzelGrup3 = QStringLiteral("Tür");
        p->MedulaBirKurumaAktar = false;
        p->KontrolluAktarim = false;
        p->AktarUrunGrubuID = m_ilac;
        service.SaveParametre(*p);
        QFile::remove(cusInfo());
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFEczane *>(w) && w->isVisible()) {
                w->hide();
                w->deleteLater();
            }
        QTest::qWait(0);
    }

    void opensFromTheMenuWithTheStoredParameters()
    {
        QCOMPARE(TWindowRegistry::Instance().SectionCode(QStringLiteral("TFEczane")),
                 QStringLiteral("tanımlar.eczanetanımları"));
        TFEczane *card = ac();
        QVERIFY(card);
        QCOMPARE(card->windowTitle().left(16), QStringLiteral("Eczane Tanımları"));
        QCOMPARE(edit(card, "edtEczaneAdi")->text(), QStringLiteral("MERKEZ ECZANESİ"));
        QCOMPARE(edit(card, "edtGLN")->text(), QStringLiteral("8680001000010"));
        QCOMPARE(edit(card, "edtCariOzelGrup2")->text(), QStringLiteral("Bölge"));
        QVERIFY(card->findChild<QCheckBox *>(QStringLiteral("chkRafTakip"))->isChecked());
        // Passwords are masked until "Şifreleri Göster".
        QLineEdit *sifre = edit(card, "edtPassword");
        QCOMPARE(sifre->text(), QStringLiteral("its-gizli"));
        QCOMPARE(sifre->echoMode(), QLineEdit::Password);
        card->chkSifreleriGoster->click();
        QCOMPARE(sifre->echoMode(), QLineEdit::Normal);
        for (const char *hidden : {"btnSelect", "btnNew", "btnDelete"})
            if (QAction *a = card->Button(QString::fromLatin1(hidden)))
                QVERIFY(!a->isVisible());
        QVERIFY(!card->InputControlManager()->Modified());
    }

    void glnLengthChecked_data()
    {
        QTest::addColumn<QString>("gln");
        QTest::addColumn<bool>("saved");
        QTest::newRow("12 digits") << "868000100001" << false;
        QTest::newRow("13 digits") << "8680001000027" << true;
        QTest::newRow("empty") << "" << true;
    }
    void glnLengthChecked()
    {
        QFETCH(QString, gln);
        QFETCH(bool, saved);
        TDialogs dialogs;
        TFEczane *card = ac();
        QVERIFY(card);
        yaz(edit(card, "edtGLN"), gln);
        yaz(edit(card, "edtEczaneAdi"), QStringLiteral("YENİ ECZANE"));
        f2(card);
        QTRY_VERIFY(saved || !dialogs.Seen.isEmpty());
        if (saved) {
            QCOMPARE(dialogs.Seen.join(u'\n'), QString());
            QCOMPARE(STORED(GLN), gln);
            QCOMPARE(STORED(EczaneAdi), QStringLiteral("YENİ ECZANE"));
            // The program's cached copy is loaded again.
            QCOMPARE(TAppManager::GetInstance().EczaneParametreleri()->EczaneAdi, QStringLiteral("YENİ ECZANE"));
            QVERIFY(!card->InputControlManager()->Modified());
        } else {
            QCOMPARE(dialogs.Seen,
                     QStringList{QStringLiteral("Uyarı|Eczane GLN No alanının uzunluğu 13 karakter olmalıdır!")});
            QCOMPARE(STORED(GLN), QStringLiteral("8680001000010"));
            QCOMPARE(STORED(EczaneAdi), QStringLiteral("MERKEZ ECZANESİ"));
            QVERIFY(card->InputControlManager()->Modified());
        }
    }

    void medulaInstitutionRequired()
    {
        TDialogs dialogs;
        TFEczane *card = ac();
        card->findChild<QCheckBox *>(QStringLiteral("chkMedulaBirKurumaAktar"))->click();
        f2(card);
        QTRY_COMPARE(dialogs.Seen,
                     QStringList{QStringLiteral("Uyarı|Meduladan gelen reçeteler bir kurumda toplansın işaretlendiğinden, "
                                                "Medula Kurumu seçmelisiniz!")});
        QVERIFY(!STORED(MedulaBirKurumaAktar));
    }

    // Two captions of one kind cleared: one question; No keeps the stored captions.
    void clearedCaptionsAskOnce()
    {
        TDialogs dialogs;
        TFEczane *card = ac();
        yaz(edit(card, "edtCariOzelGrup2"), QString());
        yaz(edit(card, "edtCariOzelGrup3"), QString());
        dialogs.Answers = {QStringLiteral("No")};
        f2(card);
        QTRY_COMPARE(dialogs.Seen.size(), 1);
        QCOMPARE(dialogs.Seen.first(),
                 QStringLiteral("Onay|Cari Grup İzahlarından bir veya birkaçı iptal edilmiş.|Bu işlem cari kartlarında "
                                "daha önce tanımlanmış ilgili|izah bilgilerini silecek.Devam etmek istiyor musunuz?"));
        QCOMPARE(STORED(CariOzelGrup2), QStringLiteral("Bölge"));
        dialogs.Answers = {QStringLiteral("Yes")};
        f2(card);
        QTRY_COMPARE(dialogs.Seen.size(), 2);
        QTest::qWait(50);
        QCOMPARE(dialogs.Seen.size(), 2);
        QCOMPARE(STORED(CariOzelGrup2), QString());
        QCOMPARE(STORED(CariOzelGrup3), QString());
    }

    void shelfTrackingOffIsConfirmed()
    {
        TDialogs dialogs;
        TFEczane *card = ac();
        card->findChild<QCheckBox *>(QStringLiteral("chkRafTakip"))->click();
        dialogs.Answers = {QStringLiteral("No")};
        f2(card);
        QTRY_COMPARE(dialogs.Seen.size(), 1);
        QVERIFY(dialogs.Seen.first().startsWith(QStringLiteral("Onay|Raf Takibi iptal edilmiş.")));
        QVERIFY(STORED(RafTakip));
        dialogs.Answers = {QStringLiteral("Yes")};
        f2(card);
        QTRY_VERIFY(!STORED(RafTakip));
    }

    void customerInformationFlag_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<bool>("flagged");
        QTest::newRow("web address") << QByteArray("edtWeb") << false;
        QTest::newRow("e-mail") << QByteArray("edtEMail") << true;
    }
    void customerInformationFlag()
    {
        QFETCH(QByteArray, control);
        QFETCH(bool, flagged);
        TDialogs dialogs;
        TFEczane *card = ac();
        yaz(edit(card, control.constData()), QStringLiteral("yeni@ornek.com.tr"));
        f2(card);
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        QCOMPARE(dialogs.Seen.join(u'\n'), QString());
        QCOMPARE(QFile::exists(cusInfo()), flagged);
        if (flagged)
            QCOMPARE(Tools::ReadIni(cusInfo(), QStringLiteral("Config"), QStringLiteral("Gonderildi_1")),
                     QStringLiteral("0"));
    }

    void closePromptSavesOrKeeps()
    {
        TDialogs dialogs;
        TFEczane *card = ac();
        yaz(edit(card, "edtFax"), QStringLiteral("2125550000"));
        QVERIFY(card->InputControlManager()->Modified());
        QPointer<TFEczane> izle(card);
        dialogs.Answers = {QStringLiteral("Cancel")};
        QTest::keyClick(card->focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(dialogs.Seen,
                     QStringList{QStringLiteral("Onay|Yapılan değişiklikleri kaydetmek istiyor musunuz?")});
        QVERIFY(izle && izle->isVisible());
        dialogs.Answers = {QStringLiteral("Yes")};
        showActive(card);
        QTest::keyClick(card->focusWidget() ? card->focusWidget() : card, Qt::Key_Escape);
        QTRY_VERIFY(!izle || !izle->isVisible());
        QCOMPARE(STORED(Fax), QStringLiteral("2125550000"));
    }

    // The outside services are not connected: a message, nothing sent, no crash.
    void outsideServicesSayTheyAreUnavailable()
    {
        TDialogs dialogs;
        TFEczane *card = ac();
        yaz(edit(card, "edtVerNosu"), QString());
        card->btnEFaturaKontrol->click();
        QTRY_COMPARE(dialogs.Seen, QStringList{QStringLiteral("Uyarı|\"TC(e-fatura) / VKN\" alanı boş olamaz.")});
        card->btnItsYenile->click();
        QTRY_COMPARE(dialogs.Seen.size(), 2);
        QVERIFY(dialogs.Seen.last().contains(QStringLiteral("bu sürümde yapılamıyor")));
    }
};

QTEST_MAIN(tst_Eczane)
#include "tst_eczane.moc"
