/*
 * Shows the prescriptions of one institution and date range twice, as the Cetas service lists them
 * and as the program's own database holds them, and lets the user compare the lists, delete marked
 * Cetas rows from the service or invoice them. FCetas and FKendi hold the fetched data, and the
 * two grid models are refilled from them after a fetch or a comparison. Marked row numbers are
 * used as indexes into FCetas, so model and list must keep the same order. Both lists have to be
 * fetched before a comparison does anything. The commands run through calistir, which turns
 * exceptions into dialogs.
 */
#include "sgk/forms/FCetasReceteFaturaListesi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/ResmiFatura.h"
#include "data/ResmiFaturaBaseService.h"
#include "prescription/KurumService.h"
#include "prescription/ReceteCetas.h"
#include "prescription/ReceteService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoKart.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;

namespace {

const QString kUyari = QStringLiteral("Uyarı");

// Paired by position with the captions below and with the values CetasGridiniDoldur puts in each
// row; a field added or moved here must be added or moved in both.
const QStringList kCetasAlanlari{QStringLiteral("ReceteId"),         QStringLiteral("ReceteNo"),
                                 QStringLiteral("HukumluAdSoyad"),   QStringLiteral("HukumluTc"),
                                 QStringLiteral("ReceteTarih"),      QStringLiteral("ToplamKamuOdenen"),
                                 QStringLiteral("ToplamFiyatFarki"), QStringLiteral("ToplamIskonto"),
                                 QStringLiteral("ToplamIskontoDusmus"), QStringLiteral("ToplamIskontoKdvDusmus"),
                                 QStringLiteral("ToplamKdv"),        QStringLiteral("IsExists")};
const QStringList kCetasBasliklari{QStringLiteral("Cetas Id"),     QStringLiteral("İşlem No"),
                                   QStringLiteral("Hasta İsmi"),   QStringLiteral("TC Kimlik"),
                                   QStringLiteral("Reçete Tarih"), QStringLiteral("Kamu Odenen"),
                                   QStringLiteral("Fiyat Farkı"),  QStringLiteral("İskonto"),
                                   QStringLiteral("İskonto Dusmus"), QStringLiteral("İskonto Kdv Dusmus"),
                                   QStringLiteral("Kdv"),          QStringLiteral("Durum")};
// The same pairing by position holds here, with kKendiBasliklari and the rows built in
// KendiGridiniDoldur.
const QStringList kKendiAlanlari{QStringLiteral("ReceteId"),  QStringLiteral("CetasId"),  QStringLiteral("IslemNo"),
                                 QStringLiteral("HastaAdiSoyadi"), QStringLiteral("TcKimlik"), QStringLiteral("ReceteTarihi"),
                                 QStringLiteral("IsExists")};
const QStringList kKendiBasliklari{QStringLiteral("Recete Id"),  QStringLiteral("Cetas Id"),  QStringLiteral("İşlem No"),
                                   QStringLiteral("Hasta İsmi"), QStringLiteral("Tc Kimlik"), QStringLiteral("Reçete Tarihi"),
                                   QStringLiteral("Durum")};

// The amounts of the Cetas rows, each summed in the footer.
const QStringList kCetasTutarlari{QStringLiteral("ToplamKamuOdenen"),    QStringLiteral("ToplamFiyatFarki"),
                                  QStringLiteral("ToplamIskonto"),       QStringLiteral("ToplamIskontoDusmus"),
                                  QStringLiteral("ToplamIskontoKdvDusmus"), QStringLiteral("ToplamKdv")};

// Read-only columns; the footer counts ReceteId and sums the amounts.
void kolonlar(kalmora::ui::TGridModel *m, const QStringList &aAlanlar, const QStringList &aBasliklar)
{
    // One index runs through both lists, so aBasliklar must be at least as long as aAlanlar.
    for (int i = 0; i < aAlanlar.size(); ++i) {
        TGridColumn c = TGridColumn::Of(aAlanlar[i], aBasliklar[i]);
        c.ReadOnly = true;
        if (aAlanlar[i] == QLatin1String("ReceteId")) {
            c.Summary = kalmora::ui::TSummaryKind::skCount;
        } else if (kCetasTutarlari.contains(aAlanlar[i])) {
            c.Summary = kalmora::ui::TSummaryKind::skSum;
            c.DisplayFormat = QStringLiteral(",0.00");
        }
        m->Columns() << c;
    }
}

void bildir(const QString &aBaslik, const QString &aMetin, unsigned aRgb)
{
    TNotification n;
    n.Title = aBaslik;
    n.Text = aMetin;
    n.Rgb = aRgb;
    n.TimeOut = 4;
    Tools::Interaction().Notify(n);
}

// A user's command: what it raises is shown ("Hata"), a stop is silent.
void calistir(const std::function<void()> &aIs)
{
    // Handlers are tried from the top, so EAbort stays ahead of the wider ones to remain silent.
    // Catching here also matters because the commands start from Qt signals, and an exception must
    // not travel through Qt's event loop.
    try {
        aIs();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    }
}

} // namespace

// The prescription service is created in the initializer list because the body already needs its
// KurumService for the institution search box. The two models are children of the form, which
// deletes them.
TFCetasReceteFaturaListesi::TFCetasReceteFaturaListesi(QWidget *aOwner)
    : TFRepoForm(aOwner), FReceteService(std::make_unique<TReceteService>()),
      FCetasSatirlar(new kalmora::ui::TGridModel(this)), FKendiSatirlar(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FCetasReceteFaturaListesi"));
    setWindowTitle(QStringLiteral("CETAS Recete Fatura Listesi"));
    auto *dis = new QVBoxLayout(this);

    auto *filtre = new QHBoxLayout;
    dedBaslangic = new TNorvik_cxDateEdit(this);
    dedBaslangic->setObjectName(QStringLiteral("dedBaslangic"));
    dedBitis = new TNorvik_cxDateEdit(this);
    dedBitis->setObjectName(QStringLiteral("dedBitis"));
    sbeKurum = new TNorvik_cxSearchButtonEdit(this);
    sbeKurum->setObjectName(QStringLiteral("sbeKurum"));
    sbeKurum->SetProvider(std::make_shared<TKurumSearchButtonProvider>(FReceteService->KurumService()));
    filtre->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this));
    filtre->addWidget(dedBaslangic);
    filtre->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    filtre->addWidget(dedBitis);
    filtre->addWidget(new QLabel(QStringLiteral("Kurum"), this));
    filtre->addWidget(sbeKurum, 1);
    // Builds a button of the filter row and ties its click to a member function run through
    // calistir. The member pointer is captured by value, since aIs is gone once the constructor
    // has returned.
    const auto dugme = [this, filtre](const char *aAd, const QString &aBaslik, void (TFCetasReceteFaturaListesi::*aIs)()) {
        auto *b = new QPushButton(aBaslik, this);
        b->setObjectName(QString::fromLatin1(aAd));
        filtre->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, aIs] { calistir([this, aIs] { (this->*aIs)(); }); });
        return b;
    };
    dugme("btnCetasGetir", QStringLiteral("CETAS Reçetelerini Getir"), &TFCetasReceteFaturaListesi::CetasReceteleriniGetir);
    dugme("btnNorvikGetir", QStringLiteral("Norvik Reçetelerini Getir"), &TFCetasReceteFaturaListesi::NorvikReceteleriniGetir);
    dugme("btnKarsilastir", QStringLiteral("Karşılaştır"), &TFCetasReceteFaturaListesi::Karsilastir);
    dis->addLayout(filtre);

    auto *araclar = new QHBoxLayout;
    for (const auto &[ad, baslik] : {std::pair{"btnHepsi", "Hepsi"}, std::pair{"btnKaldir", "Kaldır"}, std::pair{"btnCik", "Çık"}}) {
        auto *b = new QPushButton(QString::fromUtf8(baslik), this);
        b->setObjectName(QString::fromLatin1(ad));
        araclar->addWidget(b);
        const QString n = QString::fromLatin1(ad);
        connect(b, &QPushButton::clicked, this, [this, n] {
            // Hepsi and Kaldır share one loop: the comparison with btnHepsi is true for the first,
            // which marks the rows, and false for the second, which clears them. Before the first
            // fetch the model is not active and the loop does not run.
            if (n == QLatin1String("btnCik"))
                close();
            else
                for (int r = 0; FCetasSatirlar->Active() && r < FCetasSatirlar->rowCount(); ++r)
                    FCetasSatirlar->SetMarked(r, n == QLatin1String("btnHepsi"));
            CetasGridView->viewport()->update();
        });
    }
    araclar->addStretch(1);
    dis->addLayout(araclar);

    auto *not_ = new QLabel(QStringLiteral("Cetas reçete faturalaştırmak için cetas reçeteleri bölümünden SPACE ile seçim yapıp "
                                           "sağ tuş faturalaştır diyebilirsiniz."),
                            this);
    not_->setStyleSheet(QStringLiteral("color: red;"));
    dis->addWidget(not_);
    dis->addWidget(new QLabel(QStringLiteral("CETAS Reçeteleri"), this));
    // The button handlers above use this grid although it is created after them; they read the
    // member at click time, when the constructor has finished.
    CetasGridView = new kalmora::ui::TNorvik_cxGrid(this);
    CetasGridView->setObjectName(QStringLiteral("CetasGridView"));
    dis->addWidget(CetasGridView, 1);
    dis->addWidget(new QLabel(QStringLiteral("Norvik Reçeteleri"), this));
    NorvikGridView = new kalmora::ui::TNorvik_cxGrid(this);
    NorvikGridView->setObjectName(QStringLiteral("NorvikGridView"));
    dis->addWidget(NorvikGridView, 1);

    kolonlar(FCetasSatirlar, kCetasAlanlari, kCetasBasliklari);
    kolonlar(FKendiSatirlar, kKendiAlanlari, kKendiBasliklari);
    for (kalmora::ui::TNorvik_cxGrid *g : {CetasGridView, NorvikGridView}) {
        kalmora::ui::TDevExpressGridProperties::Prepare(g, false, false, false, false, false, false, false, true);
        g->SetDataOptions(false, false, false, false);
    }

    auto *menu = new QMenu(this);
    QAction *sil = menu->addAction(QStringLiteral("Seçili Reçeteleri Cetastan Sil"));
    sil->setObjectName(QStringLiteral("btnCetastanSil"));
    QAction *fatura = menu->addAction(QStringLiteral("Cetas Fatura Kaydet"));
    fatura->setObjectName(QStringLiteral("btnCetasFaturaKaydet"));
    connect(sil, &QAction::triggered, this, [this] { calistir([this] { SeciliReceteleriCetastanSil(); }); });
    connect(fatura, &QAction::triggered, this, [this] { calistir([this] { CetasFaturaKaydet(); }); });
    CetasGridView->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt reports this position in viewport coordinates, so it is mapped through
    // the viewport and not through the grid itself.
    connect(CetasGridView, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(CetasGridView->viewport()->mapToGlobal(p)); });
    addActions({sil, fatura});
    resize(1100, 640);
}

TFCetasReceteFaturaListesi::~TFCetasReceteFaturaListesi()
{
    // The grids are detached before their models are closed, so that neither view is left showing
    // a model whose rows are going away. The models themselves are deleted later, with the form's
    // children.
    CetasGridView->SetDataSource(nullptr);
    NorvikGridView->SetDataSource(nullptr);
    FCetasSatirlar->Close();
    FKendiSatirlar->Close();
}

void TFCetasReceteFaturaListesi::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // A form can be shown more than once; the flag limits the defaults to the first time, so dates
    // and institution changed by the user survive hiding and showing.
    if (FGosterildi)
        return;
    FGosterildi = true;
    // A preset range counts only when both ends are valid; with just one of them set, the default
    // range is used instead.
    if (FBaslangicTar.isValid() && FBitisTar.isValid()) {
        dedBaslangic->SetDate(FBaslangicTar.date());
        dedBitis->SetDate(FBitisTar.date());
    } else {
        const QDateTime simdi = QDateTime::currentDateTime();
        dedBitis->SetDate(simdi.date());
        // 696 hours are 29 days, so the default range covers 30 calendar days with both ends
        // counted: opened on 30 June, it starts on 1 June.
        dedBaslangic->SetDate(simdi.addSecs(-696 * 3600).date());
    }
    if (FKurumId > 0) {
        sbeKurum->SelectItemId(FKurumId);
        sbeKurum->ShowItemId(FKurumId);
    }
}

// Returns null after telling the user why, so callers just return without a message of their own.
// Both fetches pass true because they need an institution with a CetasId above 0; invoicing passes
// false, as it uses only the institution's Id.
TKurum *TFCetasReceteFaturaListesi::SeciliKurum(bool aCetasIdGerekli)
{
    auto *k = dynamic_cast<TKurum *>(sbeKurum->CurrentItemObject());
    // The cast gives null both for an empty selection and for an object of another type.
    if (!k) {
        Tools::MessageDialog(kUyari, QStringLiteral("Kurum seçmelisiniz!"));
        return nullptr;
    }
    if (aCetasIdGerekli && k->CetasId() <= 0) {
        Tools::MessageDialog(kUyari, QStringLiteral("Cezaevi Kurumu Seçin !"));
        return nullptr;
    }
    return k;
}

void TFCetasReceteFaturaListesi::CetasGridiniDoldur()
{
    QList<QVariantList> satirlar;
    // The values must follow the order of kCetasAlanlari; a swapped pair would show under the
    // wrong heading without any error.
    for (const TRespReceteFaturaListesiItemDto &c : FCetas)
        satirlar << QVariantList{c.ReceteId,         c.ReceteNo,        c.HukumluAdSoyad,      c.HukumluTc,
                                 c.ReceteTarih,      c.ToplamKamuOdenen, c.ToplamFiyatFarki,   c.ToplamIskonto,
                                 c.ToplamIskontoDusmus, c.ToplamIskontoKdvDusmus, c.ToplamKdv, c.IsExists};
    // The grid is detached while the model gets its new rows and attached again after LoadAll, so
    // the view does not work on a model that is being replaced.
    CetasGridView->SetDataSource(nullptr);
    FCetasSatirlar->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(
        kalmora::ui::TMemoryRowSource::FieldsNamed(kCetasAlanlari, true), satirlar));
    FCetasSatirlar->LoadAll();
    CetasGridView->SetDataSource(FCetasSatirlar);
}

void TFCetasReceteFaturaListesi::KendiGridiniDoldur()
{
    QList<QVariantList> satirlar;
    // The order follows kKendiAlanlari. IsExists comes from the wrapper and not from the
    // prescription, since it is a result of the comparison.
    for (const TCetasKendiReceteSatiri &k : FKendi)
        satirlar << QVariantList{k.Recete.ReceteId, k.Recete.CetasId, k.Recete.IslemNo, k.Recete.HastaAdiSoyadi,
                                 k.Recete.TcKimlik, k.Recete.ReceteTarihi, k.IsExists};
    NorvikGridView->SetDataSource(nullptr);
    FKendiSatirlar->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(
        kalmora::ui::TMemoryRowSource::FieldsNamed(kKendiAlanlari, true), satirlar));
    FKendiSatirlar->LoadAll();
    NorvikGridView->SetDataSource(FKendiSatirlar);
}

// Replaces the Cetas list with the service's answer for the chosen dates and prison. The fetch
// also runs at the end of a deletion, to show what the service still holds.
void TFCetasReceteFaturaListesi::CetasReceteleriniGetir()
{
    const TKurum *k = SeciliKurum(true);
    if (!k)
        return;
    const QDate bas = dedBaslangic->Date(), bit = dedBitis->Date();
    const int cezaevi = k->CetasId();
    const auto cevap = ReceteCetas::Cagir<TRespReceteFaturaListesiDto>(
        QStringLiteral("Cezaevinin reçeteleri CETAS'tan alınıyor..."),
        [&](ICetasService &c) { return c.ReceteFaturaListesi(bas, bit, cezaevi); });
    // The list is moved out of the answer, so cevap->ReceteList must not be read below; Status and
    // Aciklama are untouched.
    FCetas = std::move(cevap->ReceteList); // a fresh list starts without marks
    FCetasGeldi = true;
    CetasGridiniDoldur();
    // The warning comes after the grid is filled, so an answer with another status still replaces
    // the old rows, even with an empty list.
    if (cevap->Status != 1)
        Tools::MessageDialog(QStringLiteral("Cetas Uyarı"), cevap->Aciklama);
}

void TFCetasReceteFaturaListesi::NorvikReceteleriniGetir()
{
    TKurum *k = SeciliKurum(true);
    if (!k)
        return;
    FKendi.clear();
    // The range takes in both days whole, from 00:00:00 on the first to 23:59:59 on the last. The
    // rows start with IsExists false until Karsilastir has run.
    for (const TReceteService::TCetasReceteFaturaListesiDto &r : FReceteService->GetCetasReceteByKurumWithDates(
             k, QDateTime(dedBaslangic->Date(), QTime(0, 0)), QDateTime(dedBitis->Date(), QTime(23, 59, 59))))
        FKendi.push_back({r, false});
    FKendiGeldi = true;
    KendiGridiniDoldur();
}

void TFCetasReceteFaturaListesi::Karsilastir()
{
    // The flags tell a list not yet fetched from one fetched empty: an empty list is still
    // compared, while a missing one makes the command do nothing.
    if (!FCetasGeldi || !FKendiGeldi)
        return;
    CetasReceteKarsilastirma::Karsilastir(FCetas, FKendi);
    // The grid rows hold copies of the values, so both grids have to be filled again to show what
    // the comparison changed in FCetas and FKendi.
    CetasGridiniDoldur();
    KendiGridiniDoldur();
}

QList<int> TFCetasReceteFaturaListesi::SeciliCetasSatirlari() const
{
    // A model not yet opened counts as no selection, which the callers answer with their own
    // message.
    return FCetasSatirlar->Active() ? FCetasSatirlar->MarkedRows() : QList<int>();
}

// Deletes the marked prescriptions from the service one call at a time, after a staff password and
// a confirmation. The selection is checked first, so nobody is asked for a password with nothing
// to delete.
void TFCetasReceteFaturaListesi::SeciliReceteleriCetastanSil()
{
    const QList<int> secili = SeciliCetasSatirlari();
    if (secili.isEmpty()) {
        Tools::MessageDialog(kUyari, QStringLiteral("Cetas Reçete Seçmelisiniz !"));
        return;
    }
    QInputDialog giris(this);
    giris.setWindowTitle(QStringLiteral("Bu ekran Norvik Personeli kullanımına uygundur."));
    giris.setLabelText(QStringLiteral("Şifrenizi Girin"));
    giris.setTextEchoMode(QLineEdit::Password);
    if (giris.exec() != QDialog::Accepted)
        return;
    const CetasIstemcisi::TPersonelSifresiDenetle &denetle = *CetasIstemcisi::PersonelSifresiDenetle;
    // An empty check function refuses as a wrong password does, and testing it first matters
    // because calling an empty std::function throws. Either way the command ends without a
    // message.
    if (!denetle || !denetle(giris.textValue()))
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Reçeteler CETAS Sisteminden Silinecektir! Silme işlemine devam etmek "
                                                  "istiyor musunuz?"),
                                   mbNo))
        return;
    for (const int satir : secili) {
        // Row numbers outside FCetas are skipped, which keeps the indexing below within the list.
        if (satir < 0 || satir >= int(FCetas.size()))
            continue;
        CetasGridView->setCurrentIndex(FCetasSatirlar->index(satir, 0));
        // A copy, so the name used in the notification does not depend on FCetas staying unchanged
        // during the call.
        const TRespReceteFaturaListesiItemDto recete = FCetas[size_t(satir)];
        const auto cevap = ReceteCetas::Cagir<TRespBaseDto>(QStringLiteral("Reçete CETAS sisteminden siliniyor..."),
                                                            [&](ICetasService &c) { return c.ReceteSil(recete.ReceteId); });
        const QString metin = QStringLiteral("Hasta : ") + recete.HukumluAdSoyad + QLatin1Char(' ') + cevap->Aciklama;
        // A refusal by the service is only notified and the loop goes on with the next row; an
        // exception ends the whole command in calistir.
        if (cevap->Status == 1)
            bildir(QStringLiteral("CETAS Başarılı"), metin, TNotification::SuccessRgb);
        else
            bildir(QStringLiteral("CETAS Hata"), metin, TNotification::ErrorRgb);
    }
    // Row numbers and list are out of date after the deletions, so the list is fetched again with
    // the dates and institution now in the form.
    CetasReceteleriniGetir();
}

// Opens the institution invoice form filled in from the marked Cetas rows and, once it is saved,
// attaches the program's own matching prescriptions to the new invoice.
void TFCetasReceteFaturaListesi::CetasFaturaKaydet()
{
    TKurum *k = SeciliKurum(false);
    if (!k)
        return;
    const QList<int> secili = SeciliCetasSatirlari();
    if (secili.isEmpty()) {
        Tools::MessageDialog(kUyari, QStringLiteral("Reçete Seçmelisiniz.."));
        return;
    }
    // Checked before anything is gathered, so an unregistered form ends in a message and not in a
    // failed Execute.
    if (!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFKurumFaturasi"))) {
        Tools::MessageDialog(kUyari, TWindowRegistry::NotRegisteredMessage(QStringLiteral("TFKurumFaturasi")));
        return;
    }
    QList<int> idler;
    std::vector<TRespReceteFaturaListesiItemDto> satirlar;
    double toplam = 0;
    for (const int s : secili)
        if (s >= 0 && s < int(FCetas.size())) {
            idler << FCetas[size_t(s)].ReceteId;
            // The rows are copied because they are needed again after the form has closed, and
            // FCetas should not have to stay unchanged until then.
            satirlar.push_back(FCetas[size_t(s)]);
            // The invoice total is the publicly paid part plus the price difference; discounts and
            // VAT do not enter it. Two rows of 100 + 20 and 50 + 0 give 170.
            toplam += FCetas[size_t(s)].ToplamKamuOdenen + FCetas[size_t(s)].ToplamFiyatFarki;
        }
    // The id list travels as the bare address of the local idler, so it is valid only while this
    // method runs; the form must not keep the pointer after Execute returns. The same total is
    // passed as both CetasToplamKamuOdenen and FaturaTutar.
    const std::shared_ptr<TFormResult> sonuc = TFRepoKart::Execute(
        QStringLiteral("TFKurumFaturasi"), this, 0, true, true,
        {{QStringLiteral("IsCetas"), true},
         {QStringLiteral("SelectedCetasReceteIdListPointer"), QVariant::fromValue(quintptr(&idler))},
         {QStringLiteral("KurumId"), k->Id()},
         {QStringLiteral("ReceteSayisi"), int(idler.size())},
         {QStringLiteral("CetasToplamKamuOdenen"), toplam},
         {QStringLiteral("FaturaTutar"), toplam},
         {QStringLiteral("HKPTutar"), 0.0},
         {QStringLiteral("HastadanAlinan"), 0.0},
         {QStringLiteral("MuayeneUcreti"), 0.0},
         {QStringLiteral("FiyatFarki"), 0.0}},
        fskNone);
    // Without an Ok result the prescriptions keep the invoice links they had.
    if (!sonuc || sonuc->Result() != FormResultCode::Ok)
        return;
    const int faturaId = sonuc->GetValue(QStringLiteral("EntityId"), 0).toInt();
    // Built on the prescription service's own ObjectManager, so the invoice loaded here and the
    // prescriptions updated below belong to the same one.
    TResmiFaturaBaseService faturalar(FReceteService->ObjectManager());
    // A missing EntityId reads as 0 and is not looked up; without an invoice object nothing is
    // attached.
    TResmiFatura *fatura = faturaId > 0 ? faturalar.GetById(faturaId) : nullptr;
    if (!fatura)
        return;
    for (const TRespReceteFaturaListesiItemDto &s : satirlar) {
        // The Cetas ReceteId is looked up as the CetasId of the program's own prescription. One
        // that is not found is reported by its ReceteNo, and the remaining rows are still
        // attached.
        if (TRecete *r = FReceteService->GetReceteByCetasId(s.ReceteId))
            FReceteService->UpdateReceteFatura(r->Id(), fatura);
        else
            Tools::MessageDialog(kUyari, QStringLiteral("İşlem No : [ ") + s.ReceteNo + QStringLiteral(" ]")
                                             + QStringLiteral("olan reçete Norvikta bulunamadı. Lütfen kontrol edin."));
    }
}
