/*
 * Collects patient, institution, doctor, dates and scanned codes, and turns them into a stored
 * prescription through TOzelReceteAktarimi. The first showEvent creates that object, so handlers
 * that can run without it test FAktarim. btnAktarClick gathers the fields with Bilgi, stores,
 * fills FormResult and on request notifies drug tracking. The coloured-system button reuses it
 * without closing, then opens the TFReceteAktarim window with the same data and the barcodes
 * gathered during storing. Most handlers run inside calistir, which shows whatever they throw.
 */
#include "retail/forms/FOzelRecete.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsGS1.h"
#include "data/YetkiManager.h"
#include "data/AppManager.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/TaniService.h"
#include "invoice/FaturaService.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "prescription/ReceteService.h"
#include "stock/ITSIslemleriDto.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoHareket.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every exception is caught, because one that left a slot or an event handler would travel through
// Qt's own code.
void calistir(const std::function<void()> &aIs)
{
    try {
        aIs();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

// Fills a box with the captions numbered aIlk to aSon, stopping early if there are fewer captions,
// and stores the number as item data. Position and value differ: with 1 to 3, positions 0, 1 and 2
// hold the values 1, 2 and 3. Read currentData() and never the index.
template <class E>
void secenekler(QComboBox *aKutu, int aIlk, int aSon, E aSecili)
{
    const QStringList &basliklar = EnumCaptions<E>();
    for (int i = aIlk; i <= aSon && i < basliklar.size(); ++i)
        aKutu->addItem(basliklar.at(i), i);
    // findData gives -1 for a value that is not offered; the box then falls back to its first
    // entry instead of showing none.
    aKutu->setCurrentIndex(std::max(0, aKutu->findData(int(aSecili))));
}

} // namespace

TFOzelRecete::TFOzelRecete(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setObjectName(QStringLiteral("FOzelRecete"));
    setWindowTitle(QStringLiteral("Özel Reçeteye Aktar"));
    const auto satir = [this](const char *aAd) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(aAd));
        return e;
    };
    const auto arama = [this](const char *aAd) {
        auto *e = new TNorvik_cxSearchButtonEdit(this);
        e->setObjectName(QString::fromLatin1(aAd));
        e->SetAskForNewEntity(false);
        return e;
    };
    const auto kutu = [this](const char *aAd) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(aAd));
        return c;
    };
    edtTCNo = satir("edtTCNo");
    edtTCNo->setMaxLength(11);
    sbeHastaID = arama("sbeHastaID");
    edtHastaTelefon = satir("edtHastaTelefon");
    edtHastaTelefon->setInputMask(QStringLiteral("(0-999) 999-9999;_"));
    sbeKurumKartID = arama("sbeKurumKartID");
    sbeDoktorID = arama("sbeDoktorID");
    dedRecTarihi = new TNorvik_cxDateEdit(this);
    dedRecTarihi->setObjectName(QStringLiteral("dedRecTarihi"));
    dedAlisTarihi = new TNorvik_cxDateEdit(this);
    dedAlisTarihi->setObjectName(QStringLiteral("dedAlisTarihi"));
    edtProtokolNo = satir("edtProtokolNo");
    edtSeriNo = satir("edtSeriNo");
    cbxHastaTipi = kutu("cbxHastaTipi");
    cbxKapsamTuru = kutu("cbxKapsamTuru");
    cbxReceteTuru = kutu("cbxReceteTuru");
    secenekler(cbxHastaTipi, 1, 3, htipCalisan);
    secenekler(cbxKapsamTuru, 1, 19, rkt4ASigortali);
    secenekler(cbxReceteTuru, 1, 6, rturOzel);
    chkAktarilaniAc = new QCheckBox(QStringLiteral("Reçete ekrana gelsin"), this);
    chkAktarilaniAc->setObjectName(QStringLiteral("chkAktarilaniAc"));
    chkAktarilaniAc->setChecked(true);
    edtKarekod = satir("edtKarekod");
    memoKarekod = new QPlainTextEdit(this);
    memoKarekod->setObjectName(QStringLiteral("memoKarekod"));
    memoKarekod->setReadOnly(true);

    gbxRRAktarim = new QGroupBox(QStringLiteral("       RENKLİ REÇETE SİSTEMİNE AKTARIM"), this);
    gbxRRAktarim->setObjectName(QStringLiteral("gbxRRAktarim"));
    gbxRRAktarim->setCheckable(true);
    // A checkable group starts checked, so it is switched off here. This comes before toggled is
    // connected; otherwise building the form would already run the handler that loads the
    // diagnoses and disables the buttons.
    gbxRRAktarim->setChecked(false);
    gbxRRAktarim->setStyleSheet(QStringLiteral("QGroupBox { color: blue; font-weight: bold; }"));
    memIletisimBilgi = new QPlainTextEdit(gbxRRAktarim);
    memIletisimBilgi->setObjectName(QStringLiteral("memIletisimBilgi"));
    memIletisimBilgi->setMaximumHeight(60);
    lcbTani = new QComboBox(gbxRRAktarim);
    lcbTani->setObjectName(QStringLiteral("lcbTani"));
    cbxRenkliReceteTuru = new QComboBox(gbxRRAktarim);
    cbxRenkliReceteTuru->setObjectName(QStringLiteral("cbxRenkliReceteTuru"));
    secenekler(cbxRenkliReceteTuru, 1, 8, rrturAyaktan);
    btnKaydetRenkliReceteSistemineAktar =
        new QPushButton(QStringLiteral("Kaydet ve Renkli Reçete Sistemine Aktar "), gbxRRAktarim);
    btnKaydetRenkliReceteSistemineAktar->setObjectName(QStringLiteral("btnKaydetRenkliReceteSistemineAktar"));
    auto *renkli = new QFormLayout(gbxRRAktarim);
    renkli->addRow(QStringLiteral("İletişim Bilgileri"), memIletisimBilgi);
    renkli->addRow(QStringLiteral("Tanı"), lcbTani);
    renkli->addRow(QStringLiteral("Renkli Reçete Türü"), cbxRenkliReceteTuru);
    renkli->addRow(btnKaydetRenkliReceteSistemineAktar);

    const auto dugme = [this](const char *aAd, const char *aMetin) {
        auto *b = new QPushButton(QString::fromUtf8(aMetin), this);
        b->setObjectName(QString::fromLatin1(aAd));
        return b;
    };
    btnAktar = dugme("btnAktar", "Reçeteye Aktar");
    btnAktarITS = dugme("btnAktarITS", "Reçeteye Aktar ve ITS Onay Al");
    btnVazgec = dugme("btnVazgec", "Vazgeç");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("TC. Kimlik No"), edtTCNo);
    form->addRow(QStringLiteral("Hasta Adı/Soyadı"), sbeHastaID);
    form->addRow(QStringLiteral("Hasta Telefon"), edtHastaTelefon);
    form->addRow(QStringLiteral("Kurumu"), sbeKurumKartID);
    form->addRow(QStringLiteral("Doktor Adı/Soyadı"), sbeDoktorID);
    auto *tarihler = new QHBoxLayout;
    tarihler->addWidget(dedRecTarihi);
    tarihler->addWidget(dedAlisTarihi);
    form->addRow(QStringLiteral("Reçete/Alış Tarihi"), tarihler);
    form->addRow(QStringLiteral("Protokol No"), edtProtokolNo);
    form->addRow(QStringLiteral("Reçete Seri No"), edtSeriNo);
    form->addRow(QStringLiteral("Hasta Tipi"), cbxHastaTipi);
    form->addRow(QStringLiteral("Kaspsam Türü"), cbxKapsamTuru);
    form->addRow(QStringLiteral("Reçete Türü"), cbxReceteTuru);
    form->addRow(chkAktarilaniAc);
    auto *kodlar = new QGroupBox(QStringLiteral("Karekod"), this);
    kodlar->setObjectName(QStringLiteral("gbxKarekod"));
    auto *kodDuzeni = new QVBoxLayout(kodlar);
    kodDuzeni->addWidget(edtKarekod);
    kodDuzeni->addWidget(memoKarekod);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnAktar);
    alt->addWidget(btnAktarITS);
    alt->addWidget(btnVazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(kodlar);
    layout->addWidget(gbxRRAktarim);
    layout->addLayout(alt);

    connect(edtTCNo, &QLineEdit::returnPressed, this, [this] { calistir([this] { HastaAra(); }); });
    connect(sbeHastaID, &TNorvik_cxSearchButtonEdit::Changed, this, [this] { calistir([this] { HastaSecildi(); }); });
    connect(edtKarekod, &QLineEdit::returnPressed, this,
            [this] { calistir([this] { KarekodOkundu(edtKarekod->text()); }); });
    connect(gbxRRAktarim, &QGroupBox::toggled, this, [this](bool aAcik) {
        // Switching the group off again enables all three buttons. The diagnoses are requested
        // first, so if loading them throws, the buttons keep their state.
        calistir([this, aAcik] {
            if (aAcik)
                TanilariYukle();
            // Only the coloured-system button while the group is on.
            for (QPushButton *b : {btnAktar, btnAktarITS, btnVazgec})
                b->setEnabled(!aAcik);
        });
    });
    connect(btnAktar, &QPushButton::clicked, this, [this] { calistir([this] { btnAktarClick(false); }); });
    connect(btnAktarITS, &QPushButton::clicked, this, [this] { calistir([this] { btnAktarClick(true); }); });
    connect(btnVazgec, &QPushButton::clicked, this, [this] { SetModalResult(FormResultCode::Cancel); });
    connect(btnKaydetRenkliReceteSistemineAktar, &QPushButton::clicked, this,
            [this] { calistir([this] { btnKaydetRenkliReceteSistemineAktarClick(); }); });
    resize(640, 290);
}

TFOzelRecete::~TFOzelRecete()
{
    // The child widgets are destroyed by the base class, after the members of this class are gone.
    // A Changed signal sent at that point would run HastaSecildi on a form that is already half
    // destroyed.
    disconnect(sbeHastaID, nullptr, this, nullptr);
}

void TFOzelRecete::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    // exchange returns the old value, so the setup runs on the first showing and is skipped on
    // later ones. It stands here rather than in the constructor because it depends on values such
    // as FHastaId and FFaturaServicePointer, which the constructor does not receive.
    if (std::exchange(FAcildi, true))
        return;
    calistir([this] {
        auto *fatura = reinterpret_cast<TFaturaService *>(FFaturaServicePointer);
        // A service given by address stays the caller's and must live as long as this form uses
        // it. Without one, the form creates its own and keeps it in a member, so that it lives on
        // after this handler.
        if (!fatura) {
            FKendiFaturaService = std::make_unique<TFaturaService>();
            fatura = FKendiFaturaService.get();
        }
        FAktarim = std::make_unique<TOzelReceteAktarimi>(*fatura);
        TReceteService &r = FAktarim->ReceteService();
        // The three search boxes draw on the services of the same TReceteService that later stores
        // the prescription, so chosen entities and the stored document share one source.
        sbeHastaID->SetProvider(std::make_shared<THastaSearchButtonProvider>(r.HastaService()));
        sbeKurumKartID->SetProvider(std::make_shared<TKurumSearchButtonProvider>(r.KurumService()));
        sbeDoktorID->SetProvider(std::make_shared<TDoktorSearchButtonProvider>(r.DoktorService()));
        dedRecTarihi->SetDate(QDate::currentDate());
        dedAlisTarihi->SetDate(QDate::currentDate());
        // The default institution is shown only if parameters exist, its id is above 0 and the
        // card is found; otherwise the box stays as it is.
        if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
            if (TKurum *k = p->DefProKurumKartID > 0 ? r.GetKurumByID(p->DefProKurumKartID) : nullptr)
                sbeKurumKartID->ShowItemId(k->Id());
        if (FHastaId > 0 && r.GetHastaByID(FHastaId)) {
            sbeHastaID->ShowItemId(FHastaId);
            // Called directly, so that identity number, phone and patient type are filled in
            // whether or not ShowItemId reports a change.
            HastaSecildi();
        }
        TReceteTuru tur = rturOzel;
        // The product decides the type only when no list of stock lines was given and FRecStokId
        // is at least 1. With a list, or with id 0, tur stays rturOzel and FRecStok is not looked
        // up here.
        const bool renkli = !FStokHareketIdListPointer && FRecStokId >= 1;
        if (renkli) {
            FRecStok = r.FindStokById(FRecStokId);
            tur = TOzelReceteAktarimi::RenkliReceteTuru(FRecStok);
        }
        setWindowTitle(TOzelReceteAktarimi::TurAdi(tur) + QStringLiteral(" Reçeteye Aktar"));
        cbxReceteTuru->setCurrentIndex(std::max(0, cbxReceteTuru->findData(int(tur))));
        // The coloured system's screen comes with its subsystem.
        btnKaydetRenkliReceteSistemineAktar->setEnabled(
            TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFReceteAktarim")));
        // This flag decides the layout: with it the code box and the coloured-system group stay
        // visible and the form grows to 560; without it both are hidden and the height is 290.
        if (FRenkliReceteGonderim) {
            if (!FRRKarekod.isEmpty())
                memoKarekod->setPlainText(FRRKarekod);
            resize(width(), 560);
        } else {
            // The parent is the group box, not the form: adding the edit to that box's layout
            // changed its parent. Hiding it therefore takes the list of codes along.
            edtKarekod->parentWidget()->hide();
            gbxRRAktarim->hide();
            resize(width(), 290);
        }
    });
}

TReceteTuru TFOzelRecete::SeciliReceteTuru() const
{
    // The item data is the enum value; the index would be one too low, since the list starts at 1.
    return TReceteTuru(cbxReceteTuru->currentData().toInt());
}

void TFOzelRecete::HastaSecildi()
{
    auto *h = dynamic_cast<THasta *>(sbeHastaID->CurrentItemObject());
    // With no patient chosen, the fields keep what the user typed; Bilgi still passes them to
    // HastaBul.
    if (!h)
        return;
    edtTCNo->setText(h->TcKimlikNo());
    // The mobile number comes first; Telefon1 is used when it is empty.
    edtHastaTelefon->setText(h->Gsm().isEmpty() ? h->Telefon1() : h->Gsm());
    // htipHepsi is replaced by htipCalisan, so a patient card with that value still leads to a
    // definite choice in the box.
    const TRecHastaTipi tip = h->HastaTipi() == htipHepsi ? htipCalisan : h->HastaTipi();
    cbxHastaTipi->setCurrentIndex(std::max(0, cbxHastaTipi->findData(int(tip))));
}

void TFOzelRecete::HastaAra()
{
    if (!FAktarim)
        return;
    // The identity number is the one criterion filled in: the id is -1 and both texts are empty.
    THasta *h = FAktarim->ReceteService().HastaKartiBul(-1, QString(), QString(), edtTCNo->text().trimmed());
    if (h) {
        sbeHastaID->ShowItemId(h->Id());
        HastaSecildi();
    } else {
        // Nobody was found: the search box is given -1, while the typed number stays for a later
        // attempt or for HastaBul.
        sbeHastaID->ShowItemId(-1);
    }
}

void TFOzelRecete::KarekodOkundu(const QString &aTampon)
{
    QString barkod, seri, parti;
    QDate miad;
    QString mesaj;
    QStringList liste = memoKarekod->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Lines holding just blanks survive SkipEmptyParts. If nothing else is there, the list is
    // emptied so that they are not taken for codes scanned earlier.
    if (liste.join(QString()).trimmed().isEmpty())
        liste.clear();
    // Receives the codes accepted so far along with the new one, and gives a refusal back through
    // mesaj.
    const QString kod = TOzelReceteAktarimi::KodTemizle(aTampon, liste, mesaj);
    // Emptied and focused before any refusal is shown, so that the next scan can follow whatever
    // became of this one.
    edtKarekod->clear();
    edtKarekod->setFocus();
    if (!mesaj.isEmpty()) {
        Tools::MessageDialog(QString(), mesaj);
        return;
    }
    if (kod.isEmpty() || !FAktarim)
        return;
    Tools::FetchBarcode(kod, 0, barkod, seri, parti, miad);
    TStok *stok = barkod.isEmpty() ? nullptr : FAktarim->ReceteService().FindStokByBarkod(barkod);
    // stok is null both when the code held no barcode and when the product is unknown; RenkUyarisi
    // receives that null too. The code is judged against the type selected at this moment, and
    // choosing another type later does not judge the accepted codes again.
    if (const QString uyari = TOzelReceteAktarimi::RenkUyarisi(SeciliReceteTuru(), stok); !uyari.isEmpty()) {
        Tools::MessageDialog(QString(), uyari);
        return;
    }
    liste << kod;
    memoKarekod->setPlainText(liste.join(QLatin1Char('\n')));
}

// Needs FAktarim to exist; btnAktarClick tests it before calling. This is more than reading
// fields, since it also settles which patient is meant and may change the patient box.
TOzelReceteBilgisi TFOzelRecete::Bilgi()
{
    TReceteService &r = FAktarim->ReceteService();
    TOzelReceteBilgisi b;
    b.Kurum = dynamic_cast<TKurum *>(sbeKurumKartID->CurrentItemObject());
    b.Doktor = dynamic_cast<TDoktor *>(sbeDoktorID->CurrentItemObject());
    b.HastaTipi = TRecHastaTipi(cbxHastaTipi->currentData().toInt());
    // Takes the chosen card together with the typed name, number and phone. Kurum and HastaTipi
    // are arguments as well, so they have to be filled in before this call.
    b.Hasta = FAktarim->HastaBul(dynamic_cast<THasta *>(sbeHastaID->CurrentItemObject()), sbeHastaID->currentText(),
                                 edtTCNo->text(), edtHastaTelefon->text(), b.Kurum, b.HastaTipi);
    // The patient settled on may not be the one shown, so the box is brought in line with the
    // result.
    if (b.Hasta)
        sbeHastaID->ShowItemId(b.Hasta->Id());
    b.KapsamTuru = TReceteKapsamTuru(cbxKapsamTuru->currentData().toInt());
    b.ReceteTuru = SeciliReceteTuru();
    b.ReceteTarihi = QDateTime(dedRecTarihi->Date(), QTime(0, 0));
    b.AlisTarihi = QDateTime(dedAlisTarihi->Date(), QTime(0, 0));
    b.SeriNo = edtSeriNo->text();
    b.ProtokolNo = edtProtokolNo->text();
    b.Telefon = edtHastaTelefon->text();
    b.TcKimlikNo = edtTCNo->text();
    b.FaturaId = FFaturaId;
    // The ids are copied into the result, so the caller's list has to stay alive up to this point
    // but is not altered.
    if (auto *idler = reinterpret_cast<const QList<int> *>(FStokHareketIdListPointer))
        b.StokHareketIdleri = *idler;
    // The stock line ids take precedence: the product, FRRKarekod and the scanned codes are passed
    // on only when there are no ids. An empty list counts the same as none.
    if (b.StokHareketIdleri.isEmpty() && FRecStok) {
        b.RecStok = r.FindStokById(FRecStok->Id());
        b.RRKarekod = FRRKarekod;
        b.Karekodlar = memoKarekod->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return b;
}

// Returns true only when a prescription was stored, which the coloured-system button relies on.
// With aKapat false the form stays open and the caller does the closing.
bool TFOzelRecete::btnAktarClick(bool aITS, bool aKapat)
{
    if (!FAktarim)
        return false;
    TReceteService &r = FAktarim->ReceteService();
    const QDateTime recTarihi(dedRecTarihi->Date(), QTime(0, 0));
    // Stands before Bilgi and Aktar, so an exception from the permission check ends the click
    // before a patient is looked up or anything is stored. It goes on to calistir, which shows it.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, QStringLiteral("satışlar.reçetelisatışlar"),
                                                            recTarihi);
    const TOzelReceteBilgisi b = Bilgi();
    if (!b.Hasta) {
        Tools::MessageDialog(QString(), QStringLiteral("[Hasta Adı] alanını boş geçemezsiniz..!"));
        return false;
    }
    if (!r.ReceteTarihKontrol(b.ReceteTarihi, b.AlisTarihi, b.Kurum))
        dedAlisTarihi->setFocus();
    // Emptied on every attempt, so barcodes from an earlier failed one are not mixed with those
    // Aktar adds now. The coloured-system button passes this same list on.
    FStokBarkodList.clear();
    int id = 0;
    try {
        // Handled here rather than in calistir, so that a failure becomes the return value false
        // and the form stays open with its entries. The program's own Exception supplies its
        // Message(), any other its what().
        id = FAktarim->Aktar(b, &FStokBarkodList);
    } catch (const std::exception &e) {
        const auto *hata = dynamic_cast<const Exception *>(&e);
        Tools::MessageDialog(QStringLiteral("Hata"), hata ? hata->Message() : QString::fromUtf8(e.what()));
        return false;
    }
    // An id below 1 counts as not stored, and FormResult is left untouched.
    if (id < 1)
        return false;
    // Filled in before the tracking notice, so a failed notice does not take the stored
    // prescription's id away from the caller.
    FormResult()->SetResult(1);
    FormResult()->SetValue(QStringLiteral("ReceteId"), id);
    // False on the coloured-system path even with the box ticked, because that path calls with
    // aKapat false.
    FormResult()->SetValue(QStringLiteral("ReceteAcilsin"), aKapat && chkAktarilaniAc->isChecked());
    if (aITS) {
        r.Load(id);
        std::unique_ptr<TITSIslemleriDto> istek = r.ReceteITSBildir(false, true);
        // A failed call is tested first, then single errors, and the approval is recorded only
        // when neither applies and an id came back. For example, ErrorCount 2 shows the count and
        // skips UpdateReceteItsOnay. A null result or an empty id passes without a message, and in
        // each case the form goes on to close if aKapat is set.
        if (istek && istek->OperationFailed) {
            Tools::MessageDialog(QStringLiteral("İTS İletişim Hatası"), istek->ExceptionMsg);
        } else if (istek && istek->ErrorCount > 0) {
            Tools::MessageDialog(QStringLiteral("İTS İletişim Hatası"),
                                 QStringLiteral("İTS bildiriminde %1 hata oluştu!").arg(istek->ErrorCount));
        } else if (istek && !istek->ITSBildirimID.isEmpty()) {
            r.UpdateReceteItsOnay(istek->ITSBildirimID);
            TNotification n;
            n.Title = QStringLiteral("İTS Bildirimi");
            n.Text = QStringLiteral("İTS Onay Bildirimi Başarılı!");
            n.Rgb = TNotification::SuccessRgb;
            Tools::Interaction().Notify(n);
        }
    }
    if (aKapat)
        SetModalResult(FormResultCode::Ok);
    return true;
}

void TFOzelRecete::btnKaydetRenkliReceteSistemineAktarClick()
{
    // All the tests below come before btnAktarClick, so a refused field leaves nothing stored. The
    // number is trimmed first: ten digits and a blank fill the box but count as 10 and are
    // refused.
    const QString tc = edtTCNo->text().trimmed();
    if (tc.isEmpty())
        return Tools::MessageDialog(QString(), QStringLiteral("TC. Kimlik No boş geçilemez"));
    if (tc.size() != 11)
        return Tools::MessageDialog(QString(), QStringLiteral("TC. Kimlik No 11 karakterten az olamaz"));
    if (edtProtokolNo->text().trimmed().isEmpty())
        return Tools::MessageDialog(QString(), QStringLiteral("Protokol No boş geçilemez"));
    // The list is filled when the group is opened and starts with nothing selected, so the user
    // has to pick a diagnosis.
    if (lcbTani->currentIndex() < 0 || lcbTani->currentText().isEmpty())
        return Tools::MessageDialog(QString(), QStringLiteral("Tanı alanı boş geçilemez"));
    const auto *doktor = dynamic_cast<TDoktor *>(sbeDoktorID->CurrentItemObject());
    // A doctor is not required here; without one the diploma number is passed on empty.
    const QString diplomaNo = doktor ? doktor->DiplomaNo() : QString();
    const QString taniKodu = lcbTani->currentData().toString();
    // The coloured system gets only a prescription that was stored.
    if (!btnAktarClick(false, false))
        return;
    const TFormParameters parametreler{{QStringLiteral("RenkliReceteDoldur"), true},
        {QStringLiteral("RenkliReceteTuru"), cbxRenkliReceteTuru->currentData().toInt()},
        {QStringLiteral("ReceteAktarimTipi"), 6},
        {QStringLiteral("TCKimlikNo"), tc},
        {QStringLiteral("ProtokolNo"), edtProtokolNo->text()},
        {QStringLiteral("RecTarihi"), QDateTime(dedRecTarihi->Date(), QTime(0, 0))},
        {QStringLiteral("DiplomaNo"), diplomaNo},
        {QStringLiteral("TaniKodu"), taniKodu},
        {QStringLiteral("IletisimBilgileri"), memIletisimBilgi->toPlainText()},
        {QStringLiteral("StokBarkodListPointer"), QVariant::fromValue(quintptr(&FStokBarkodList))}};
    const QString pencere = QStringLiteral("TFReceteAktarim");
    // The prescription is already stored by now. A missing window therefore leads to a warning,
    // not to a failure, and the form still closes with Ok.
    if (!TWindowRegistry::Instance().IsRegistered(pencere)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(pencere));
    } else if (std::unique_ptr<QWidget> ekran = TWindowRegistry::Instance().Create(pencere, nullptr, parametreler)) {
        // An ordinary window: its outcome is not awaited.
        ekran->setAttribute(Qt::WA_DeleteOnClose);
        // release() is needed because the window deletes itself on closing; left in the
        // unique_ptr, it would be destroyed at the end of this branch, right after being shown.
        ekran.release()->show();
    }
    SetModalResult(FormResultCode::Ok);
}

void TFOzelRecete::TanilariYukle()
{
    // The flag is set on the first call, so opening the group again neither repeats the query nor
    // adds the entries twice.
    if (std::exchange(FTanilar, true) || !FAktarim)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the cursor back on every way out, also when GetAllList throws.
    const auto geri = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    for (TTani *t : FAktarim->ReceteService().TaniService().GetAllList())
        lcbTani->addItem(t->Aciklama(), t->Kod());
    // A QComboBox selects its first entry when it is filled. Clearing that keeps a diagnosis
    // nobody chose from being sent, as the button's handler refuses an index below 0.
    lcbTani->setCurrentIndex(-1);
}
