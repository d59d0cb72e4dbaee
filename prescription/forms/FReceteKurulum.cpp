/*
 * Builds the prescription window's header, its collection panel and its commands, and connects
 * them to the prescription service. BuildHeader lays out the fields and ends by connecting their
 * reactions; BuildCollection adds totals and payments; BuildButtons fills the bars and the serial
 * pop-up and puts a row into the layout BuildHeader made, so it must run after it. Reactions read
 * the fields, write to receteService->Entity(), which they test for null, and recalculate through
 * TahsilatYenile. While skipAltToplamHesaplama is set, the guarded reactions do nothing, so code
 * can fill fields without being taken for the user.
 */
#include "prescription/forms/FRecete.h"
#include "prescription/forms/FReceteAlanlari.h"
#include "prescription/forms/ReceteDiyaloglari.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "data/CKBHareket.h"
#include "data/Doktor.h"
#include "ui/FRepoHareket.h"
#include "common/ToolsText.h"
#include "data/RaporDto.h"
#include "data/GrupBase.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/RaporTasarim.h"
#include "data/Recete.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/StokFisSeriBilgileri.h"
#include "stock/forms/PencereAraclari.h"
#include "prescription/BorcIlacService.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "prescription/ReceteDokum.h"
#include "prescription/ReceteService.h"
#include "prescription/UrunOneri.h"
#include "db/RaporTasarimService.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokTanimla.h"
#include "stock/UTSIslemleriDto.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoInput.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;
using kalmora::ui::TNorvik_cxGrid;
using namespace ReceteAlanlari;

namespace {

// A Turkish identity number: eleven digits, no leading zero, its two check digits right.
bool GecerliTcKimlikNo(const QString &aNo)
{
    // The length is tested first, which makes every at() below stay inside the string, for an
    // empty one too.
    if (aNo.size() != 11 || aNo.at(0) == u'0')
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        // isDigit() accepts the decimal digits of any script, so the second test keeps out those
        // beyond '9', which would give values above 9 in d.
        if (!aNo.at(i).isDigit() || aNo.at(i).unicode() > u'9')
            return false;
        d[i] = aNo.at(i).unicode() - u'0';
    }
    // The first nine digits are summed by place: tek takes the 1st, 3rd, 5th, 7th and 9th, cift
    // the 2nd, 4th, 6th and 8th. For 123456789 that is 25 and 20.
    const int tek = d[0] + d[2] + d[4] + d[6] + d[8];
    const int cift = d[1] + d[3] + d[5] + d[7];
    // With 25 and 20 the tenth digit must be (175 - 20) % 10 = 5. The difference can be negative
    // and C++ then gives a negative remainder: for 1 and 36 it is -29, whose remainder -9 becomes
    // 1 by adding 10 and taking the remainder again.
    if (((tek * 7 - cift) % 10 + 10) % 10 != d[9])
        return false;
    // The eleventh digit is the last digit of the sum of the first ten: 25 + 20 + 5 = 50 asks for
    // 0, so 12345678950 passes.
    return (tek + cift + d[9]) % 10 == d[10];
}

// The header's fields scroll, but never so far that its first rows (the
// patient, the institution and doctor, the dates and numbers, the protocol
// and delivery) are out of sight: the window's lines give up the room.
class TBaslikKaydirma : public QScrollArea {
public:
    // The grid may still be empty here, as it is read only when the size hint is asked for. It is
    // not owned: it belongs to the content widget, and it must live as long as this area can be
    // asked for its size.
    TBaslikKaydirma(const QGridLayout *aIzgara, int aSatir) : FIzgara(aIzgara), FSatir(aSatir) {}
    QSize minimumSizeHint() const override
    {
        QSize s = QScrollArea::minimumSizeHint();
        // A negative spacing means that the grid leaves the distance to the style, so the style's
        // own value is taken; adding the negative number would make the height too small.
        int spacing = FIzgara->verticalSpacing();
        if (spacing < 0)
            spacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
        int h = FIzgara->contentsMargins().top();
        // Adds up the top margin, the tallest item of each row and the gaps between rows. With
        // four rows of 24, a spacing of 6, a top margin of 9 and a frame of 1 the height is 9 + 96
        // + 18 + 2 = 125. A grid with fewer rows than FSatir counts only those it has.
        for (int r = 0; r < std::min(FSatir, FIzgara->rowCount()); ++r) {
            int satir = 0;
            // Empty cells give null and add nothing. An item that spans columns is met once for
            // each cell it covers, which does no harm to a maximum.
            for (int c = 0; c < FIzgara->columnCount(); ++c)
                if (const QLayoutItem *item = FIzgara->itemAtPosition(r, c))
                    satir = std::max(satir, item->sizeHint().height());
            h += satir + (r > 0 ? spacing : 0);
        }
        h += 2 * frameWidth();
        // When the content cannot shrink to the visible width, the scroll bar across takes its
        // height from the viewport and would cover part of the last promised row, so its height is
        // added.
        if (widget() && widget()->minimumSizeHint().width() > viewport()->width())
            h += horizontalScrollBar()->sizeHint().height();
        // The result can only raise the height of the base class's hint, never lower it; the width
        // stays the base's.
        s.setHeight(std::max(s.height(), h));
        return s;
    }

protected:
    void resizeEvent(QResizeEvent *aEvent) override
    {
        QScrollArea::resizeEvent(aEvent);
        updateGeometry(); // the scroll bar across may have come or gone
    }

private:
    const QGridLayout *FIzgara;
    int FSatir;
};

} // namespace

// --- building ----------------------------------------------------------------------------

void TFRecete::BuildHeader()
{
    // This layout holds the scrolling fields and, below them, the barcode row. BuildButtons
    // fetches it again through tsFisBilgileri()->layout() and casts it to QVBoxLayout, so its type
    // must stay the same or the patient buttons find no place.
    auto *dis = new QVBoxLayout(tsFisBilgileri());
    dis->setContentsMargins(0, 0, 0, 0);
    auto *icerik = new QWidget;
    auto *g = new QGridLayout(icerik);
    // Four rows of three fields stay in sight: the first twelve calls of ekle, from the identity
    // number to Teslim Alan. Putting a field in before them pushes another one out of the promised
    // rows.
    auto *kaydirma = new TBaslikKaydirma(g, 4);
    kaydirma->setObjectName(QStringLiteral("scrFisBilgileri"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setWidget(icerik);
    dis->addWidget(kaydirma);
    int satir = 0;
    int sutun = 0;
    // Places a label and its field in the next of three pairs per row, so the grid has six
    // columns. The eighth call, the report dates, lands in row 2, columns 2 and 3, counted from 0.
    // The order of the calls is thus the order on the screen. A caller that needs the label later
    // passes aEtiket to receive it.
    const auto ekle = [&](const QString &aBaslik, QWidget *aAlan, QLabel **aEtiket = nullptr) {
        auto *l = new QLabel(aBaslik);
        l->setBuddy(aAlan);
        if (aEtiket)
            *aEtiket = l;
        g->addWidget(l, satir, sutun * 2);
        g->addWidget(aAlan, satir, sutun * 2 + 1);
        if (++sutun == 3) {
            sutun = 0;
            ++satir;
        }
    };

    ui->edtTCNo = metinAlani("edtTCNo", 11);
    ekle(QStringLiteral("TC. Kimlik No"), ui->edtTCNo);
    ui->sbeHastaID = new TNorvik_cxSearchButtonEdit;
    ui->sbeHastaID->setObjectName(QStringLiteral("sbeHastaID"));
    // The provider works on the service that receteService holds, so receteService must exist
    // before the header is built.
    ui->sbeHastaID->SetProvider(std::make_shared<THastaSearchButtonProvider>(receteService->HastaService()));
    ui->sbeHastaID->SetAskForNewEntity(false);
    ekle(QStringLiteral("Hasta Adı/Soyadı"), ui->sbeHastaID);
    ui->edtHastaTelefon = metinAlani("edtHastaTelefon");
    // In an input mask an unescaped 0 stands for an optional digit, so the leading zero is escaped
    // to stay a fixed character; each 9 is a digit the user types and the underscore shows an open
    // place. The fixed characters are part of text(), so a field without any digit does not read
    // as an empty string.
    ui->edtHastaTelefon->setInputMask(QStringLiteral("(\\0-999)999-9999;_"));
    ekle(QStringLiteral("Hasta Telefon"), ui->edtHastaTelefon);
    ui->sbeKurumKartID = new TNorvik_cxSearchButtonEdit;
    ui->sbeKurumKartID->setObjectName(QStringLiteral("sbeKurumKartID"));
    ui->sbeKurumKartID->SetProvider(std::make_shared<TKurumSearchButtonProvider>(receteService->KurumService()));
    ekle(QStringLiteral("Kurumu"), ui->sbeKurumKartID);
    ui->sbeDoktorID = new TNorvik_cxSearchButtonEdit;
    ui->sbeDoktorID->setObjectName(QStringLiteral("sbeDoktorID"));
    ui->sbeDoktorID->SetProvider(std::make_shared<TDoktorSearchButtonProvider>(receteService->DoktorService()));
    ekle(QStringLiteral("Doktor Adı/Soyadı"), ui->sbeDoktorID);
    ui->sbeKullanici = new TNorvik_cxSearchButtonEdit;
    ui->sbeKullanici->setObjectName(QStringLiteral("sbeKullanici"));
    ui->sbeKullanici->SetProvider(std::make_shared<TKullaniciSearchButtonProvider>(*FKullaniciService));
    ekle(QStringLiteral("Kullanıcı"), ui->sbeKullanici);

    // ekle takes one widget for each label, so two edits that share a label sit in a container.
    // Its margins are zero to keep them in line with the single fields. The report dates, the
    // numbers, the protocol and the diagnosis are built the same way.
    auto *tarihler = new QWidget;
    auto *th = new QHBoxLayout(tarihler);
    th->setContentsMargins(0, 0, 0, 0);
    ui->dedRecTarihi = new TNorvik_cxDateEdit;
    ui->dedRecTarihi->setObjectName(QStringLiteral("dedRecTarihi"));
    ui->dedAlisTarihi = new TNorvik_cxDateEdit;
    ui->dedAlisTarihi->setObjectName(QStringLiteral("dedAlisTarihi"));
    th->addWidget(ui->dedRecTarihi);
    th->addWidget(ui->dedAlisTarihi);
    ekle(QStringLiteral("Reçete/Alış Tarihi"), tarihler);
    auto *rapor = new QWidget;
    auto *rh = new QHBoxLayout(rapor);
    rh->setContentsMargins(0, 0, 0, 0);
    ui->dedRapBasTarih = new TNorvik_cxDateEdit;
    ui->dedRapBasTarih->setObjectName(QStringLiteral("dedRapBasTarih"));
    ui->dedRapBitTarih = new TNorvik_cxDateEdit;
    ui->dedRapBitTarih->setObjectName(QStringLiteral("dedRapBitTarih"));
    rh->addWidget(ui->dedRapBasTarih);
    rh->addWidget(ui->dedRapBitTarih);
    ekle(QStringLiteral("Rap.Baş.Bit.Tarihi"), rapor);
    auto *numaralar = new QWidget;
    auto *nh = new QHBoxLayout(numaralar);
    nh->setContentsMargins(0, 0, 0, 0);
    ui->edtIslemNo = metinAlani("edtIslemNo");
    ui->edtEReceteNo = metinAlani("edtEReceteNo");
    nh->addWidget(ui->edtIslemNo);
    nh->addWidget(ui->edtEReceteNo);
    ekle(QStringLiteral("Reçete/ E-Reçete No"), numaralar, &ui->lblIslemNo);
    auto *protokol = new QWidget;
    auto *ph = new QHBoxLayout(protokol);
    ph->setContentsMargins(0, 0, 0, 0);
    ui->edtProtokolNo = metinAlani("edtProtokolNo");
    ui->edtKontrolNo = metinAlani("edtKontrolNo");
    ph->addWidget(ui->edtProtokolNo);
    ph->addWidget(ui->edtKontrolNo);
    ekle(QStringLiteral("Protokol No"), protokol, &ui->lblProtokol);
    ui->edtSeriNo = metinAlani("edtSeriNo");
    ekle(QStringLiteral("Reçete Seri No"), ui->edtSeriNo);
    ui->cbxTeslimAlan = secimListesi("cbxTeslimAlan", {QStringLiteral("Kendisi"), QStringLiteral("Yakını"), QStringLiteral("Diğer")});
    ekle(QStringLiteral("Teslim Alan"), ui->cbxTeslimAlan);
    ui->edtTeslimNo = metinAlani("edtTeslimNo", 11);
    ekle(QStringLiteral("Teslim T.C No"), ui->edtTeslimNo);
    ui->edtTeslimAdSoyad = metinAlani("edtTeslimAdSoyad");
    ekle(QStringLiteral("Teslim Adı/Soyadı"), ui->edtTeslimAdSoyad);
    // The reactions compare the choice from this box with rturYesil to rturTuruncu as a number, so
    // a changed order or a new entry must be matched against the enumeration.
    ui->cbxReceteTuru = secimListesi("cbxReceteTuru", {QStringLiteral("Beyaz"), QStringLiteral("Yeşil"), QStringLiteral("Kırmızı"),
                                                   QStringLiteral("Mor"), QStringLiteral("Turuncu"), QStringLiteral("Özel")});
    ekle(QStringLiteral("Reçete Türü"), ui->cbxReceteTuru);
    ui->cbxReceteAltTuru = secimListesi("cbxReceteAltTuru", {QStringLiteral("Normal"), QStringLiteral("Yatan")});
    ekle(QStringLiteral("Reçete Alt Türü"), ui->cbxReceteAltTuru);
    // The choice is cast straight to TRecHastaTipi and compared with htipCalisan, so the entries
    // must keep step with those values.
    ui->cbxHastaTipi = secimListesi("cbxHastaTipi", {QStringLiteral("Çalışan"), QStringLiteral("Emekli"), QStringLiteral("Diğer")});
    ekle(QStringLiteral("Hasta Tipi"), ui->cbxHastaTipi);
    ui->cbxKapsamTuru = secimListesi(
        "cbxKapsamTuru",
        {QStringLiteral("4A Sigortalı (S.S.K.)"), QStringLiteral("4B Sigortalı (Bağ-Kur)"),
         QStringLiteral("4C Sigortalı (Emekli Sandığı)"), QStringLiteral("Yeşil Kart"), QStringLiteral("2022 Sayılı Kanun"),
         QStringLiteral("SGK Personeli"), QStringLiteral("Vatansız ve Sığınmacılar"), QStringLiteral("Şeref Aylığı"),
         QStringLiteral("SHÇEK"), QStringLiteral("Yabancı Ülke Sigortalısı"), QStringLiteral("İşsizlik Ödeneği"),
         QStringLiteral("60g Genel Sağlık Sigortası"), QStringLiteral("18 Yaş Altı"),
         QStringLiteral("Üniversite Yabancı Öğrenci"), QStringLiteral("Stajyer Avukat"), QStringLiteral("Kapsam Dışı"),
         QStringLiteral("AİHM"), QStringLiteral("60 F1-F2"),
         QStringLiteral("Geçici Koruma Kanunu Kapsamında Olan Yabancılar")});
    ekle(QStringLiteral("Kaspsam Türü"), ui->cbxKapsamTuru);
    // Created here but not given to ekle: this box and chkSiraliDagitim go to the row of marks
    // under the fields and take up no place in the three-pair grid.
    ui->chkYDisiSigortali = new QCheckBox(QStringLiteral("Yurtdışı Sigortalı"));
    ui->chkYDisiSigortali->setObjectName(QStringLiteral("chkYDisiSigortali"));
    ui->edtTesisKodu = metinAlani("edtTesisKodu");
    ekle(QStringLiteral("Tesis Kodu"), ui->edtTesisKodu);
    ui->chkSiraliDagitim = new QCheckBox(QStringLiteral("Sıralı Dağıtım Reçetesi"));
    ui->chkSiraliDagitim->setObjectName(QStringLiteral("chkSiraliDagitim"));
    auto *teshis = new QWidget;
    auto *tsh = new QHBoxLayout(teshis);
    tsh->setContentsMargins(0, 0, 0, 0);
    ui->edtTeshis = metinAlani("edtTeshis");
    ui->edtKanamaYeri = metinAlani("edtKanamaYeri");
    tsh->addWidget(ui->edtTeshis);
    tsh->addWidget(ui->edtKanamaYeri);
    ekle(QStringLiteral("Teşhis/ Kanama Yeri"), teshis);
    ui->edtSicilNo = metinAlani("edtSicilNo");
    ekle(QStringLiteral("Sig/Emek Sic.No"), ui->edtSicilNo);
    for (int i = 0; i < 3; ++i) {
        // The bytes behind constData() belong to a temporary that dies at the end of this
        // statement, so the name may be used during the call but its pointer must not be kept.
        ui->edtSutunIzah[i] = metinAlani(QStringLiteral("edtSutunIzah%1").arg(i + 1).toLatin1().constData());
        ekle(QStringLiteral("Açıklama %1").arg(i + 1), ui->edtSutunIzah[i], &ui->lblSutunIzah[i]);
    }
    auto *isaretler = new QWidget;
    auto *ih = new QHBoxLayout(isaretler);
    ih->setContentsMargins(0, 0, 0, 0);
    ui->chkCetasRecetesi = new QCheckBox(QStringLiteral("CETAS Reçetesi"));
    ui->chkCetasRecetesi->setObjectName(QStringLiteral("chkCetasRecetesi"));
    ui->chkDevamRecetesi = new QCheckBox(QStringLiteral("Devam Reçetesi"));
    ui->chkDevamRecetesi->setObjectName(QStringLiteral("chkDevamRecetesi"));
    ih->addWidget(ui->chkYDisiSigortali);
    ui->lblUlke = new QLabel(QStringLiteral("Ülke"));
    ui->lcbUlke = new QComboBox;
    ui->lcbUlke->setObjectName(QStringLiteral("lcbUlke"));
    ui->lcbUlke->setEnabled(false);
    ui->lblUlke->setBuddy(ui->lcbUlke);
    ih->addWidget(ui->lblUlke);
    ih->addWidget(ui->lcbUlke);
    ih->addWidget(ui->chkSiraliDagitim);
    ih->addWidget(ui->chkCetasRecetesi);
    ih->addWidget(ui->chkDevamRecetesi);
    // The 24 fields above fill rows 0 to 7 and leave satir at 8, so the marks land in row 9 across
    // all six columns. Counting on first also keeps them off a partly filled row should the number
    // of fields stop being a multiple of three.
    g->addWidget(isaretler, ++satir, 0, 1, 6);

    ui->edtBarkod = metinAlani("edtBarkod");
    ui->edtBarkod->setPlaceholderText(QStringLiteral("Barkod veya karekod okutun"));
    // The barcode row is added to the outer layout, not to the grid, so it stays in sight however
    // far the fields are scrolled.
    auto *barkodSatiri = new QHBoxLayout;
    auto *barkodEtiketi = new QLabel(QStringLiteral("Barkod"));
    barkodEtiketi->setBuddy(ui->edtBarkod);
    barkodSatiri->addWidget(barkodEtiketi);
    barkodSatiri->addWidget(ui->edtBarkod, 1);
    auto *urunSec = new QPushButton(QStringLiteral("..."));
    urunSec->setObjectName(QStringLiteral("btnUrunSec"));
    urunSec->setToolTip(QStringLiteral("Ürün Seç"));
    // Without a focus policy a click leaves the cursor where it was, so scanning can go on and the
    // field being edited is not left.
    urunSec->setFocusPolicy(Qt::NoFocus);
    barkodSatiri->addWidget(urunSec);
    barkodSatiri->addWidget(new QLabel(QStringLiteral("Stok Mevcudu")));
    ui->lblStokMevcudu = new QLabel;
    ui->lblStokMevcudu->setObjectName(QStringLiteral("lblStokMevcudu"));
    barkodSatiri->addWidget(ui->lblStokMevcudu);
    dis->addLayout(barkodSatiri);

    auto *okuyucu = kalmora::ui::TKarekodOkuyucu::Bagla(ui->edtBarkod, false);
    // The field is emptied before the code is handled, so the next scan starts clean even when
    // KodOkundu throws. The code is captured by value, as the reference ends with the signal.
    connect(okuyucu, &kalmora::ui::TKarekodOkuyucu::Okundu, this, [this](const TKarekod &aKod) {
        ui->edtBarkod->clear();
        RunUserAction([this, aKod] { KodOkundu(aKod); });
    });
    connect(urunSec, &QPushButton::clicked, this, [this] {
        RunUserAction([this] {
            // A prescription that belongs to SGK or has been sent to Cetas takes no product by
            // hand, so the picker does not even open. Only the first of the selected items is
            // used, and a product that is no longer found adds no line.
            TRecete *r = receteService->Entity();
            if (r && (r->SgkRecetesi() || r->CetasGonderildi()))
                return;
            const auto s = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this);
            if (s && s->Result() == FormResultCode::Ok && !s->SelectedItems().isEmpty())
                if (TStok *stok = receteService->FindStokByIdRefreshed(s->SelectedItems().first()))
                    UrunKoy(stok, {}, false);
        });
    });
    // Connected last, since the reactions take the header's fields as existing. Some of them also
    // use chkHKPHastadan, which BuildCollection makes, so the user must not reach the header
    // before that has run.
    BaslikTepkileriniBagla();
}

// hastaKarti and tcIleBul are local lambdas that several connections share. They are captured by
// value, because the connections outlive this method; they themselves hold only this and, in
// tcIleBul, a copy of hastaKarti.
void TFRecete::BaslikTepkileriniBagla()
{
    // Header reactions. A patient picked by name or found by the identity
    // number brings what its card holds: the number, the telephone, the
    // patient type and the institution.
    const auto hastaKarti = [this](THasta *h) {
        // Called for null too, so the display learns of an emptied choice. The fields below need a
        // card and keep their contents when there is none.
        HastaGoster(h);
        if (!h)
            return;
        // setText() emits neither returnPressed nor editingFinished, so writing the number here
        // does not start the search by identity number again.
        ui->edtTCNo->setText(h->TcKimlikNo());
        // The mobile number comes first; Telefon1 is used only when it is empty.
        ui->edtHastaTelefon->setText(h->Gsm().isEmpty() ? h->Telefon1() : h->Gsm());
        // htipHepsi is shown as htipCalisan, as the box offers no entry of its own for it.
        secimYap(ui->cbxHastaTipi, h->HastaTipi() == htipHepsi ? int(htipCalisan) : int(h->HastaTipi()));
        // A card without an institution leaves the one already shown in place.
        if (h->Kurum())
            KurumGoster(h->Kurum(), true);
        ui->edtSicilNo->setText(h->SicilNo());
        // The box emits no signal when it already showed this type, and its reaction would then
        // not write to the entity, so it is written here in either case.
        if (receteService->Entity())
            receteService->Entity()->SetRecHastaTipi(TRecHastaTipi(secim(ui->cbxHastaTipi)));
    };
    connect(ui->sbeHastaID, &TNorvik_cxSearchButtonEdit::Changed, this, [this, hastaKarti] {
        if (skipAltToplamHesaplama)
            return;
        RunUserAction([this, hastaKarti] { hastaKarti(SeciliHasta()); });
    });
    connect(ui->sbeKurumKartID, &TNorvik_cxSearchButtonEdit::Changed, this, [this] {
        if (!skipAltToplamHesaplama)
            RunUserAction([this] { KurumGoster(SeciliKurum(), true); });
    });
    connect(ui->cbxReceteTuru, &QComboBox::currentIndexChanged, this, [this] {
        if (skipAltToplamHesaplama)
            return;
        if (TRecete *r = receteService->Entity()) {
            const int tur = secim(ui->cbxReceteTuru);
            // The coloured kinds show their register number as year, dash, number, for example
            // 2024-37. For the other kinds the field is not touched, but TurDuzeni runs for every
            // change, with or without an entity.
            if (tur >= rturYesil && tur <= rturTuruncu)
                ui->edtKontrolNo->setText(r->DefterYili() + QLatin1Char('-') + QString::number(r->DefterNo()));
        }
        TurDuzeni();
    });
    connect(ui->cbxHastaTipi, &QComboBox::currentIndexChanged, this, [this] {
        if (skipAltToplamHesaplama)
            return;
        // Changing the tick fires the toggled reaction of BuildCollection at once, while the
        // entity still has its old patient type. The type and the tick are therefore written below
        // and TahsilatYenile runs last, with both in place. The write is also needed for an
        // unsaved prescription, for which the toggled reaction returns early.
        ui->chkHKPHastadan->setChecked(secim(ui->cbxHastaTipi) == htipCalisan);
        if (TRecete *r = receteService->Entity()) {
            r->SetRecHastaTipi(TRecHastaTipi(secim(ui->cbxHastaTipi)));
            r->SetHkpHastadan(ui->chkHKPHastadan->isChecked());
        }
        RunUserAction([this] { TahsilatYenile(); });
    });
    connect(ui->dedRapBitTarih, &QLineEdit::editingFinished, this, [this] {
        // Compared only when both dates are valid, and equal dates pass. The dates are not
        // changed: the user gets the message and is put back into the end date.
        if (ui->dedRapBasTarih->Date().isValid() && ui->dedRapBitTarih->Date().isValid()
            && ui->dedRapBasTarih->Date() > ui->dedRapBitTarih->Date()) {
            Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Raporlu başlangıç tarihi bitiş tarihinden büyük olamaz!"));
            ui->dedRapBitTarih->setFocus();
        }
    });
    connect(ui->dedAlisTarihi, &QLineEdit::editingFinished, this, [this] {
        RunUserAction([this] {
            // When the service refuses the pair of dates the focus returns to the receiving date;
            // the value typed there stays.
            if (!receteService->ReceteTarihKontrol(QDateTime(ui->dedRecTarihi->Date(), QTime(0, 0)),
                                                   QDateTime(ui->dedAlisTarihi->Date(), QTime(0, 0)), SeciliKurum()))
                ui->dedAlisTarihi->setFocus();
        });
    });
    // This connection does not look at skipAltToplamHesaplama, so the country list, disabled at
    // first, follows the tick when code sets it as well.
    connect(ui->chkYDisiSigortali, &QCheckBox::toggled, ui->lcbUlke, &QWidget::setEnabled);
    connect(ui->chkDevamRecetesi, &QCheckBox::toggled, this, [this](bool aIsaretli) {
        if (skipAltToplamHesaplama)
            return;
        // Ticking overwrites the number with the one the service gives for a continued
        // prescription. Unticking only fills an empty field, so a number that is there stays, and
        // an empty answer from the service changes nothing.
        RunUserAction([this, aIsaretli] {
            if (aIsaretli)
                ui->edtIslemNo->setText(receteService->GetLastDevamRecetesiIslemNo());
            else if (ui->edtIslemNo->text().isEmpty())
                if (const QString no = receteService->ReceteIslemNoOlustur(ui->edtIslemNo->text()); !no.isEmpty())
                    ui->edtIslemNo->setText(no);
        });
    });
    // Enter in the number edits: a saved prescription of that number.
    for (QLineEdit *e : {ui->edtIslemNo, ui->edtEReceteNo}) {
        connect(e, &QLineEdit::returnPressed, this, [this, e] {
            const QString metin = e->text().trimmed();
            if (metin.isEmpty())
                return;
            RunUserAction([this, e, metin] {
                // The same handler serves both fields; e, captured by value for each connection,
                // tells which search and which wording to use.
                TRecete *bulunan = e == ui->edtIslemNo ? receteService->GetReceteIDByIslemNo(metin, -1)
                                                   : receteService->GetReceteIDByEReceteNo(metin);
                if (!bulunan || bulunan->Id() <= 0)
                    return;
                TRecete *r = receteService->Entity();
                // With a saved prescription open, its own number does nothing and a number found
                // on another one only brings a message naming that patient. Otherwise the found
                // prescription is loaded into the window.
                if (r && r->Id() > 0) {
                    if (bulunan->Id() == r->Id())
                        return;
                    QString mesaj = QStringLiteral("Girilen ")
                        + (e == ui->edtIslemNo ? QStringLiteral("SGK İşlemNo [") : QStringLiteral("E-Reçete No [")) + metin
                        + QStringLiteral("] \r\n");
                    if (THasta *h = bulunan->Hasta())
                        mesaj += QLatin1Char('[') + h->Adi() + QLatin1Char(' ') + h->Soyadi() + QLatin1Char(' ')
                            + h->TcKimlikNo() + QLatin1Char(']');
                    Tools::MessageDialog(QStringLiteral("Uyarı"), mesaj + QStringLiteral(" adlı kartta tanımlı!"));
                    return;
                }
                LoadEntity(bulunan->Id());
            });
        });
    }
    // A whole, valid identity number typed into its field brings the
    // patient's card, as the name field does on Enter.
    const auto tcIleBul = [this, hastaKarti] {
        if (CetasModu())
            return; // a prisoner's card comes from Cetas, on Enter
        const QString tc = ui->edtTCNo->text().trimmed();
        // The number must be whole before a search starts, so leaving the field half typed stays
        // quiet.
        if (!GecerliTcKimlikNo(tc))
            return;
        // Enter emits returnPressed and then editingFinished, and both lead here. After the first
        // has found the patient, the second sees that the selected card already has this number
        // and stops, which saves a search and keeps edits made since from being overwritten.
        if (THasta *secili = SeciliHasta(); secili && secili->TcKimlikNo() == tc)
            return;
        RunUserAction([this, tc, hastaKarti] {
            // Searches by the identity number alone; the other arguments are left open. With no
            // card found, the fields stay as typed.
            if (THasta *h = receteService->HastaKartiBul(-1, {}, {}, tc)) {
                ui->sbeHastaID->SelectItemId(h->Id());
                ui->sbeHastaID->ShowItemId(h->Id());
                hastaKarti(h);
            }
        });
    };
    // Enter has two connections, run in the order they were made. In Cetas mode this one asks for
    // the entitlement and tcIleBul returns; outside it this one does nothing and tcIleBul
    // searches.
    connect(ui->edtTCNo, &QLineEdit::returnPressed, this, [this] {
        if (CetasModu())
            RunUserAction([this] { CetasHakSahipligi(); });
    });
    connect(ui->edtTCNo, &QLineEdit::returnPressed, this, tcIleBul);
    connect(ui->chkCetasRecetesi, &QCheckBox::toggled, this, [this] {
        if (skipAltToplamHesaplama)
            return;
        CetasKilidi();
        HastaButonlariniYenile();
    });
    connect(ui->edtTCNo, &QLineEdit::editingFinished, this, tcIleBul);
    // Enter in the name field looks up whatever stands in the identity field, without the
    // check-digit test of tcIleBul; only an empty number is left out.
    connect(ui->sbeHastaID->lineEdit(), &QLineEdit::returnPressed, this, [this, hastaKarti] {
        if (ui->edtTCNo->text().trimmed().isEmpty())
            return;
        RunUserAction([this, hastaKarti] {
            if (THasta *h = receteService->HastaKartiBul(-1, {}, {}, ui->edtTCNo->text().trimmed())) {
                ui->sbeHastaID->SelectItemId(h->Id());
                ui->sbeHastaID->ShowItemId(h->Id());
                hastaKarti(h);
            }
        });
    });
}

void TFRecete::BuildCollection()
{
    // The totals scroll when the window is made low (a 1024×768 screen), so
    // that the header and the lines keep their room.
    auto *kaydir = new QScrollArea(tsAltToplamlar());
    // The contents sit in one widget inside the scroll area, laid out from left to right as
    // totals, account, payment and patient.
    kaydir->setObjectName(QStringLiteral("scrAltToplamlar"));
    kaydir->setWidgetResizable(true);
    kaydir->setFrameShape(QFrame::NoFrame);
    kaydir->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A scroll area is Expanding by default and would claim spare height; Preferred leaves that to
    // the other parts of the window.
    kaydir->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *ic = new QWidget(kaydir);
    ic->setObjectName(QStringLiteral("pnlAltToplamlar"));
    kaydir->setWidget(ic);
    auto *sayfa = new QVBoxLayout(tsAltToplamlar());
    sayfa->setContentsMargins(0, 0, 0, 0);
    sayfa->addWidget(kaydir);
    auto *dis = new QHBoxLayout(ic);
    auto *toplamlar = new QGroupBox(QStringLiteral("Reçete Toplamları"));
    toplamlar->setObjectName(QStringLiteral("gbxToplamlar"));
    auto *tf = new QFormLayout(toplamlar);
    // The amount fields made with false are the five whose editingFinished starts a recalculation
    // in the loop further down. A new one of this kind must be added to that loop, or typing in it
    // changes nothing else.
    ui->cedRecKatElden = tutarAlani("cedRecKatElden", false);
    tf->addRow(QStringLiteral("Reç.K.Pay (Elden)"), ui->cedRecKatElden);
    ui->cedRecKatMaas = tutarAlani("cedRecKatMaas", true);
    tf->addRow(QStringLiteral("Reç.K.Pay (Maaş)"), ui->cedRecKatMaas);
    ui->cedMuayneKatElden = tutarAlani("cedMuayneKatElden", false);
    tf->addRow(QStringLiteral("Mua.K.Pay (Elden)"), ui->cedMuayneKatElden);
    ui->cedMuayneKatMaas = tutarAlani("cedMuayneKatMaas", true);
    tf->addRow(QStringLiteral("Mua.K.Pay (Maaş)"), ui->cedMuayneKatMaas);
    dis->addWidget(toplamlar);

    auto *hesap = new QGroupBox(QStringLiteral("Hesap"));
    hesap->setObjectName(QStringLiteral("gbxHesap"));
    auto *hf = new QFormLayout(hesap);
    ui->cedEczIndirimTutari = tutarAlani("cedEczIndirimTutari", true);
    hf->addRow(QStringLiteral("Ecz.İndirim Tutarı"), ui->cedEczIndirimTutari);
    ui->cedIlacKatPayi = tutarAlani("cedIlacKatPayi", true);
    hf->addRow(QStringLiteral("HKP Tutarı"), ui->cedIlacKatPayi);
    ui->cedFiyatFarki = tutarAlani("cedFiyatFarki", true);
    hf->addRow(QStringLiteral("Fiyat Farkı"), ui->cedFiyatFarki);
    ui->cedToplamTutar = tutarAlani("cedToplamTutar", true);
    hf->addRow(QStringLiteral("Reç. Top. Tut."), ui->cedToplamTutar);
    ui->cedOdenecekTutar = tutarAlani("cedOdenecekTutar", true);
    hf->addRow(QStringLiteral("Krm. Ödn. Tut."), ui->cedOdenecekTutar);
    auto *durum = new QHBoxLayout;
    ui->lblIts = new QLabel(QStringLiteral("H"));
    ui->lblIts->setObjectName(QStringLiteral("lblIts"));
    ui->lblSgk = new QLabel(QStringLiteral("H"));
    ui->lblSgk->setObjectName(QStringLiteral("lblSgk"));
    durum->addWidget(new QLabel(QStringLiteral("ITS :")));
    durum->addWidget(ui->lblIts);
    durum->addWidget(new QLabel(QStringLiteral("SGK :")));
    durum->addWidget(ui->lblSgk);
    hf->addRow(durum);
    dis->addWidget(hesap);

    ui->gbxTahsilat = new QGroupBox(QStringLiteral("Tahsilat"));
    ui->gbxTahsilat->setObjectName(QStringLiteral("gbxTahsilat"));
    auto *of = new QFormLayout(ui->gbxTahsilat);
    ui->cedReceteIskontoTutari = tutarAlani("cedReceteIskontoTutari", false);
    of->addRow(QStringLiteral("İskonto"), ui->cedReceteIskontoTutari);
    ui->cedReceteOdenecekTutar = tutarAlani("cedReceteOdenecekTutar", true);
    // Disabled as well, so the focus passes it by: it shows a result. The old debt, the amount on
    // account and the patient's total are treated the same way.
    ui->cedReceteOdenecekTutar->setEnabled(false);
    of->addRow(QStringLiteral("Tutar"), ui->cedReceteOdenecekTutar);
    ui->cedOdenecekGecmisBorc = tutarAlani("cedOdenecekGecmisBorc", true);
    ui->cedOdenecekGecmisBorc->setEnabled(false);
    of->addRow(QStringLiteral("Önceki Borç"), ui->cedOdenecekGecmisBorc);
    // Puts a payment button in the place of the row's label. Capturing by reference is fine for
    // this helper, which is called only inside the method; the click handler lives on and so takes
    // its own copy of aTur.
    const auto odeme = [&](const char *aButon, const QString &aBaslik, TNorvik_cxCurrencyEdit *aAlan, TOdemeTuru aTur) {
        auto *b = new QPushButton(aBaslik);
        b->setObjectName(QString::fromLatin1(aButon));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, aTur] { RunUserAction([this, aTur] { OdemeButonu(aTur); }); });
        of->addRow(b, aAlan);
    };
    ui->cedNakitTahsilatTutari = tutarAlani("cedNakitTahsilatTutari", false);
    odeme("btnTahsilatNakit", QStringLiteral("F5-Nakit"), ui->cedNakitTahsilatTutari, TOdemeTuru::Nakit);
    ui->cedKrediKartiylaTahsilatTutari = tutarAlani("cedKrediKartiylaTahsilatTutari", false);
    odeme("btnTahsilatKrediKarti", QStringLiteral("F4-Krd.Kartı"), ui->cedKrediKartiylaTahsilatTutari, TOdemeTuru::KrediKarti);
    ui->cedVeresiyeTutari = tutarAlani("cedVeresiyeTutari", true);
    ui->cedVeresiyeTutari->setEnabled(false);
    odeme("btnVeresiye", QStringLiteral("F7-Veresiye"), ui->cedVeresiyeTutari, TOdemeTuru::Veresiye);
    ui->cedHastaninOdeyecegiTutar = tutarAlani("cedHastaninOdeyecegiTutar", true);
    ui->cedHastaninOdeyecegiTutar->setEnabled(false);
    of->addRow(QStringLiteral("Hastanın Ödeyeceği Tutar"), ui->cedHastaninOdeyecegiTutar);
    dis->addWidget(ui->gbxTahsilat);

    auto *hasta = new QGroupBox(QStringLiteral("Hasta"));
    hasta->setObjectName(QStringLiteral("gbxHasta"));
    auto *pf = new QFormLayout(hasta);
    ui->cedGuncelBorc = tutarAlani("cedGuncelBorc", true);
    pf->addRow(QStringLiteral("Hasta Güncel Borcu"), ui->cedGuncelBorc);
    ui->chkGuncelBorcOdensin = new QCheckBox(QStringLiteral("Tahsil Et"));
    ui->chkGuncelBorcOdensin->setObjectName(QStringLiteral("chkGuncelBorcOdensin"));
    pf->addRow(ui->chkGuncelBorcOdensin);
    ui->chkHKPHastadan = new QCheckBox(QStringLiteral("HKP Hastadan"));
    ui->chkHKPHastadan->setObjectName(QStringLiteral("chkHKPHastadan"));
    pf->addRow(ui->chkHKPHastadan);
    ui->edtBorcDekontAciklama = metinAlani("edtBorcDekontAciklama");
    pf->addRow(QStringLiteral("Tahsilat Açıklaması"), ui->edtBorcDekontAciklama);
    auto *kaydet = new QPushButton(QStringLiteral("(F2) Kaydet"));
    kaydet->setObjectName(QStringLiteral("btnTahsilat"));
    kaydet->setFocusPolicy(Qt::NoFocus);
    // The action carries the caption: text set on ui->btnTahsilat reaches the push button through
    // changed. The click is connected to the push button itself. With kaydet as the receiver the
    // connection ends when the button is destroyed.
    ui->btnTahsilat = new QAction(this);
    ui->btnTahsilat->setText(QStringLiteral("(F2) Kaydet"));
    connect(ui->btnTahsilat, &QAction::changed, kaydet, [this, kaydet] { kaydet->setText(ui->btnTahsilat->text()); });
    connect(kaydet, &QPushButton::clicked, this, [this] { RunUserAction([this] { Kaydet(true); }); });
    pf->addRow(kaydet);
    // The card terminal and the currency view of the patient's amount open in small windows.
    ui->gbxKrediKarti = new TKrediKartiGrubu(this);
    // These three are second names for fields that belong to the card group, so code can reach
    // them without it; they are valid only as long as the group is.
    ui->cbxKrediKartiPos = ui->gbxKrediKarti->cbxKrediKartiPos;
    ui->sedKrediKartiTaksit = ui->gbxKrediKarti->sedKrediKartiTaksit;
    ui->cedKrediKartiKomisyon = ui->gbxKrediKarti->cedKrediKartiKomisyon;
    // The group gets a function instead of a number, so each call reads the patient's amount as it
    // stands at that moment.
    ui->gbxDoviz = new TDovizGrubu(this, [this] { return deger(ui->cedHastaninOdeyecegiTutar); });
    auto *araclar = new QHBoxLayout;
    // Moves the command into the connection, which then owns it for as long as the button exists;
    // what a command captures must live that long too.
    const auto arac = [&](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        auto *b = new QPushButton(aBaslik);
        b->setObjectName(QString::fromLatin1(aAd));
        b->setToolTip(aBaslik);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [aIs = std::move(aIs)] { RunUserAction(aIs); });
        araclar->addWidget(b);
        return b;
    };
    ui->btnKrediTaksit = arac("btnKrediTaksit", QStringLiteral("Taksit"),
                          [this] { KucukPencere(this, ui->gbxKrediKarti, QStringLiteral("Taksit")); });
    // Starts hidden, so the instalment window cannot be opened from here until the button is made
    // visible.
    ui->btnKrediTaksit->setVisible(false);
    arac("btnDoviz", QStringLiteral("Döviz"), [this] {
        // Filled before each opening, so the window comes up with a fresh currency list.
        ui->gbxDoviz->DovizListesiniDoldur(receteService->ObjectManager());
        KucukPencere(this, ui->gbxDoviz, QStringLiteral("Döviz"));
    });
    arac("btnCalc", QStringLiteral("Hesap Makinesi"), [] { Tools::RunCalculator(); });
    pf->addRow(araclar);
    dis->addWidget(hasta);

    for (TNorvik_cxCurrencyEdit *e : {ui->cedRecKatElden, ui->cedMuayneKatElden, ui->cedReceteIskontoTutari, ui->cedNakitTahsilatTutari,
                                      ui->cedKrediKartiylaTahsilatTutari}) {
        // Worked out once for each field when it is connected. The cash and card fields get their
        // own value and the shares and the discount get Diger, so TahsilatYenile knows which
        // payment was typed.
        const TTahsilatAlani alan = e == ui->cedNakitTahsilatTutari ? TTahsilatAlani::Nakit
            : e == ui->cedKrediKartiylaTahsilatTutari                ? TTahsilatAlani::KrediKarti
                                                                 : TTahsilatAlani::Diger;
        connect(e, &QLineEdit::editingFinished, this, [this, alan] {
            if (!skipAltToplamHesaplama)
                RunUserAction([this, alan] {
                    // The fields are read into FTahsilat first; Veresiye is set after that, so the
                    // reading cannot replace it, and before TahsilatYenile, which is to count with
                    // it.
                    TahsilatiOku();
                    // A typed payment leaves the rest on account.
                    if (alan != TTahsilatAlani::Diger)
                        FTahsilat.Veresiye = 1;
                    TahsilatYenile(alan);
                });
        });
    }
    connect(ui->chkGuncelBorcOdensin, &QCheckBox::toggled, this, [this](bool aTahsil) {
        if (skipAltToplamHesaplama)
            return;
        // Ticked, a current debt of 120 goes into the old debt to be collected; unticked, it goes
        // back to 0. The field must be set before the recalculation starts.
        ui->cedOdenecekGecmisBorc->SetValue(aTahsil ? deger(ui->cedGuncelBorc) : 0.0);
        RunUserAction([this] { TahsilatYenile(); });
    });
    connect(ui->chkHKPHastadan, &QCheckBox::toggled, this, [this](bool aIsaretli) {
        if (skipAltToplamHesaplama)
            return;
        TRecete *r = receteService->Entity();
        // Without a saved prescription nothing is recalculated or stored here.
        if (!r || r->Id() <= 0)
            return;
        // For an SGK prescription FSatis changes the collection itself, between reading it from
        // the fields and showing it again, and the entity's flag is not set here. For the others
        // the flag is written and the amounts are recalculated.
        if (r->SgkRecetesi()) {
            RunUserAction([this, aIsaretli] {
                TahsilatiOku();
                FSatis->SgkHkpHastadan(FTahsilat, aIsaretli);
                TahsilatiGoster();
            });
            return;
        }
        r->SetHkpHastadan(aIsaretli);
        RunUserAction([this] { TahsilatYenile(); });
    });
}

void TFRecete::BuildButtons()
{
    // btnSelect is used without a test and so must already exist; Cancel and Detail may be
    // missing.
    Button(QStringLiteral("btnSelect"))->setText(QStringLiteral("Seçim"));
    if (QAction *c = Button(QStringLiteral("btnCancel")))
        c->setVisible(false);
    if (QAction *d = Button(QStringLiteral("btnDetail")))
        d->setVisible(false);
    // Adds a command to the bar and guards its handler with RunUserAction. The calls below are
    // made in the order in which the commands are added.
    const auto buton = [this](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        QAction *a = AddButton(QString::fromLatin1(aAd), aBaslik);
        connect(a, &QAction::triggered, this, [aIs = std::move(aIs)] { RunUserAction(aIs); });
        return a;
    };
    // An action that is already on the bar is taken out and appended again by addAction, so these
    // two end up next to the Üts commands that follow. A missing one is skipped.
    for (const char *ad : {"btnItsOnay", "btnItsIptal"})
        if (QAction *a = Button(QString::fromLatin1(ad)))
            BarManager()->addAction(a);
    buton("btnUtsBildir", QStringLiteral("Üts Bildir"), [this] { UtsBildir(false); });
    buton("btnUtsVermeIptalBildir", QStringLiteral("Üts Verme İptal"), [this] { UtsBildir(true); });
    QAction *arka = AddButton(QStringLiteral("btnReceteArkasi"), QStringLiteral("Reçete Arkası Yazdır"));
    ui->mnuReceteArkasi = new QMenu(this);
    ui->mnuReceteArkasi->setObjectName(QStringLiteral("mnuReceteArkasi"));
    // The menu hangs on the same action: triggering the action itself prints the design
    // ReceteArkasiDokum, while the menu starts out empty here.
    arka->setMenu(ui->mnuReceteArkasi);
    connect(arka, &QAction::triggered, this,
            [this] { RunUserAction([this] { ReceteArkasiYazdir(QStringLiteral("ReceteArkasiDokum")); }); });
    // The usage label, in the language of the box beside it.
    ui->cbxTarifEtiketDili = new QComboBox(this);
    ui->cbxTarifEtiketDili->setObjectName(QStringLiteral("cbxTarifEtiketDili"));
    ui->cbxTarifEtiketDili->setToolTip(QStringLiteral("Etiket Dili"));
    ui->cbxTarifEtiketDili->addItems({QStringLiteral("Türkçe"), QStringLiteral("Arapça"), QStringLiteral("İngilizce")});
    BarManager()->addWidget(ui->cbxTarifEtiketDili);
    buton("btnTarifEtiketi", QStringLiteral("Tarif Etiketi"), [this] { TarifEtiketi(); });
    buton("btnSahisFat", QStringLiteral("Şahıs Faturası"), [this] { SahisFaturasi(); });
    // The window gets the entity as a bare address, read at the moment of the click and 0 when
    // there is none. It must not use it after the service has let go of that entity.
    buton("btnTaniListesi", QStringLiteral("Tanı Listesi"), [this] {
        PencereAc(QStringLiteral("TFTaniListesi"),
                  {{QStringLiteral("RecetePointer"), QVariant::fromValue(quintptr(receteService->Entity()))}});
    });
    buton("btnVademecumEtkilesim", QStringLiteral("Vademecum Etkileşim"), [this] {
        // One id for each line, so a product on two lines is in the list twice. The list is a
        // local variable handed over by address, so the window must be done with it before
        // PencereAc returns.
        QList<int> idler;
        for (const auto &h : receteService->GetStokHareketleri())
            idler << h->StokId;
        PencereAc(QStringLiteral("TFVademecumEtkilesim"),
                  {{QStringLiteral("SelectedStokIdListPointer"), QVariant::fromValue(quintptr(&idler))}});
    });
    buton("btnVademecumOneri", QStringLiteral("Ürün Öneri"), [this] {
        // Stopped first, because the modal window runs its own event loop in which the timer could
        // still fire and act on FOneriList while the window is using it.
        tmrUrunOneri->stop();
        const auto sonuc = TFRepoHareket::Execute(
            QStringLiteral("TFVademecumStokOneri"), this, -1, false, true,
            {{QStringLiteral("OneriListPointer"), QVariant::fromValue(quintptr(&FOneriList))}, {QStringLiteral("SGKAktarimi"), true}},
            fskModal);
        // A suggested product of the pharmacy goes to a retail sale of the patient.
        const int stokId = sonuc ? sonuc->GetValue(QStringLiteral("StokId"), 0).toInt() : 0;
        // Leaving the window without a choice gives 0, for which no product is searched. The sale
        // opens only if its window is registered.
        TStok *stok = stokId > 0 ? receteService->FindStokById(stokId) : nullptr;
        if (stok && Kayitli(QStringLiteral("TFPerakendeSatis"))) {
            THasta *h = SeciliHasta();
            // The sale starts with the product's first barcode followed by "=1" and with the
            // selected patient, or with 0 when none is selected.
            TFRepoHareket::Execute(QStringLiteral("TFPerakendeSatis"), this, -1, false, false,
                                   {{QStringLiteral("BarkodList"), stok->Barkod1() + QStringLiteral("=1")},
                                    {QStringLiteral("InitialCariId"), h ? h->Id() : 0}},
                                   fskNormal);
        }
    });
    buton("btnIlacBilgisi", QStringLiteral("İlaç Bilgisi"), [this] {
        // With no current line the row is -1 and the window opens with StokId 0 instead of reading
        // outside the rows.
        const int r = MasterGrid()->currentIndex().row();
        PencereAc(QStringLiteral("TFVademecumIlacBilgi"),
                  {{QStringLiteral("StokId"), r >= 0 ? FSatirlar->Value(r, fStokId).toInt() : 0}});
    });
    buton("btnKurumFaturasi", QStringLiteral("Kurum Faturası"), [this] {
        TKurum *k = SeciliKurum();
        // No institution is passed on as -1.
        PencereAc(QStringLiteral("TFKurumFaturasi"), {{QStringLiteral("KurumId"), k ? k->Id() : -1}});
    });
    buton("btnQRCodeReader", QStringLiteral("OKC QRCode"), [this] {
        PencereAc(QStringLiteral("TFOkcQrCodeReader"), {{QStringLiteral("CloseAfterRead"), true}});
    });
    // Cetas: the send and the magistral code (shown only while Cetas is on).
    buton("btnCetasGonder", QStringLiteral("CETAS Gönder"), [this] { CetasGonder(); });
    buton("btnMajistralEkle", QStringLiteral("Majistral Ekle"), [this] { CetasMajistralEkle(); });

    // The patient's owed drugs and account.
    auto *hastaButonlari = new QHBoxLayout;
    for (const auto &[ad, baslik] : {std::pair{"btnBorcIlac", "Borç İlaç"}, std::pair{"btnBakiye", "Bakiye"}}) {
        auto *b = new QPushButton(QString::fromUtf8(baslik));
        b->setObjectName(QString::fromLatin1(ad));
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
        hastaButonlari->addWidget(b);
        // Compares the text of the names, not their addresses. The handler captures the plain
        // bool, so it needs neither the pair nor its strings after the loop.
        const bool borc = QLatin1String(ad) == QLatin1String("btnBorcIlac");
        connect(b, &QPushButton::clicked, this, [this, borc] { RunUserAction([this, borc] { borc ? BorcIlac() : Bakiye(); }); });
    }
    hastaButonlari->addStretch();
    // Goes under the barcode row that BuildHeader added. Without that QVBoxLayout the row of
    // buttons is not placed at all.
    if (auto *l = qobject_cast<QVBoxLayout *>(tsFisBilgileri()->layout()))
        l->addLayout(hastaButonlari);

    // The serial bar: picked packs, the device lot entry; the pop-up's file and list commands.
    QToolBar *seriBar = SeriBar();
    // Made with false and then added to the serial bar by hand; the pop-up commands below reach
    // their menu in the same way.
    QAction *lot = AddButton(QStringLiteral("btnUtsLotGiris"), QStringLiteral("Üts Lot Girişi"), false);
    seriBar->addAction(lot);
    connect(lot, &QAction::triggered, this, [this] {
        RunUserAction([this] {
            const QString satir = OdakSatir();
            if (satir.isEmpty())
                return;
            // An address passed as an integer loses its type, so the service is cast to
            // TStokFisServiceCore first: a base class may lie at another address than the whole
            // object, and the receiver has to read it back as exactly that type.
            PencereAc(QStringLiteral("TFTopluUtsCikis"),
                      {{QStringLiteral("StokHarTransID"), satir},
                       {QStringLiteral("OwnerStokFisTipi"), int(sftReceteliSatis)},
                       {QStringLiteral("StokFisServicePointer"),
                        QVariant::fromValue(quintptr(static_cast<TStokFisServiceCore *>(receteService.get())))}});
            // The lines are loaded again after the window, with the row id taken before it opened,
            // so the same line can be found again.
            SatirlariYukle(satir);
        });
    });
    // The base's serial "Yeni" and "Sil" are the prescription's own.
    for (const char *ad : {"btnSeriNew", "btnSeriDelete"}) {
        QAction *a = Button(QString::fromLatin1(ad));
        // Removes every connection of this signal, whoever made it, so it must come before the
        // connect below; otherwise the base's command would run along with the prescription's.
        // Both actions must already exist.
        disconnect(a, &QAction::triggered, nullptr, nullptr);
        const bool yeni = QLatin1String(ad) == QLatin1String("btnSeriNew");
        connect(a, &QAction::triggered, this, [this, yeni] {
            RunUserAction([this, yeni] {
                if (yeni) {
                    SeriSec();
                    return;
                }
                // With an empty grid the row stays -1 and neither question nor deletion follows.
                // The confirmation is the last part of the condition, so it is asked only when
                // there is a row to delete.
                int row = SeriGrid()->currentIndex().row();
                if (row < 0 && SeriHareketleri()->rowCount() > 0)
                    row = 0; // the first row counts as focused
                if (SeriHareketleri()->rowCount() > 0 && row >= 0
                    && Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Silmek İstediğinize Emin misiniz?"), mbNo))
                    SeriSil(row);
            });
        });
    }
    QMenu *pop = popSeri();
    pop->addSeparator();
    // Adds a command to the serial pop-up only, guarded like the ones on the bar.
    const auto popKomut = [this, pop](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        QAction *a = AddButton(QString::fromLatin1(aAd), aBaslik, false);
        pop->addAction(a);
        connect(a, &QAction::triggered, this, [aIs = std::move(aIs)] { RunUserAction(aIs); });
    };
    popKomut("btnDosyadanAl", QStringLiteral("Serileri Dosyadan Al"), [this] {
        const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçiniz"),
                                                           Tools::GetProgramDataPath() + QStringLiteral("Set"),
                                                           QStringLiteral("Text Dosyalar (*.txt *.TXT)"));
        // A cancelled dialog gives an empty name; then, as with a file that cannot be opened,
        // SerileriDosyadanAl is called with an empty list.
        QStringList satirlar;
        if (!dosya.isEmpty()) {
            QFile f(dosya);
            // Text mode turns Windows line ends into a plain line feed and SkipEmptyParts drops
            // blank lines: "A\r\n\r\nB\r\n" becomes A and B. A line of spaces only is kept.
            if (f.open(QIODevice::ReadOnly | QIODevice::Text))
                satirlar = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        }
        SerileriDosyadanAl(satirlar);
    });
    popKomut("btnSilinenSeri", QStringLiteral("Silinen Reçete Karekodları"), [this] { SilinenSeriler(); });
    popKomut("btnSeriDosyayaKaydet", QStringLiteral("Seçili İlaçların Seri Bilgilerini Dosyaya Kaydet"),
             [this] { SeriBilgileriniDosyayaKaydet(); });
    popKomut("btnReceteSeriBilgileri", QStringLiteral("Reçete Seri Bilgileri"), [this] { ReceteSeriBilgileri(); });
}
