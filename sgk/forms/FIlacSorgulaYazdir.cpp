/*
 * Holds two small patient windows that share the Edit helper for their labelled input fields. The
 * first shows a list of drugs with the patient's details and passes rows on, either to the report
 * preview or to the WhatsApp sharing service; its grid is a read-only picture of FSatirlar with
 * the same row numbers, through which a selection finds its data. The second asks for two phone
 * numbers under an input mask and hands them back through the form result before it closes.
 */
#include "sgk/forms/FIlacSorgulaYazdir.h"

#include "common/ToolsDialogs.h"
#include "data/SharingItemsService.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/DevExpressHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString TarihBicimi = QStringLiteral("dd.MM.yyyy");

// Leaves out the editable flag, so a cell can be selected but not changed; the data behind it
// stays in FSatirlar.
QTableWidgetItem *Hucre(const QString &aMetin)
{
    auto *i = new QTableWidgetItem(aMetin);
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return i;
}

QLineEdit *Edit(QWidget *aParent, QFormLayout *aYer, const QString &aBaslik, const QString &aAd)
{
    auto *e = new QLineEdit(aParent);
    e->setObjectName(aAd);
    aYer->addRow(aBaslik, e);
    return e;
}

} // namespace

TFIlacSorgulaYazdir::TFIlacSorgulaYazdir(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setWindowTitle(QStringLiteral("İlaç Sorgula Yazdır"));
    auto *kok = new QVBoxLayout(this);
    auto *ust = new QFormLayout;
    FedtTcNo = Edit(this, ust, QStringLiteral("Tc.Kimlik No"), QStringLiteral("edtTcNo"));
    FedtHastaAdi = Edit(this, ust, QStringLiteral("Hasta Adı Soyadı"), QStringLiteral("edtHastaAdi"));
    FedtGsm = Edit(this, ust, QStringLiteral("Telefon"), QStringLiteral("edtGsm"));
    kok->addLayout(ust);
    kok->addWidget(new QLabel(QStringLiteral("Space tuşu ile çoklu seçim yapabilirsiniz."), this));
    FGrid = new QTableWidget(0, 6, this);
    FGrid->setObjectName(QStringLiteral("grdIlaclar"));
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Ürun Adı"), QStringLiteral("Verilebileceği Tarih"),
                                      QStringLiteral("Rec. Giriş Tarihi"), QStringLiteral("Adet"),
                                      QStringLiteral("Kullanım Dozu"), QStringLiteral("Rapor Teşhis")});
    FGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a click or Space toggles a row and leaves the others selected, which is what
    // the hint above the grid promises.
    FGrid->setSelectionMode(QAbstractItemView::MultiSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kok->addWidget(FGrid);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    FbtnYazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    FbtnYazdir->setObjectName(QStringLiteral("btnYazdir"));
    FbtnWhatsapp = new QPushButton(QStringLiteral("Whatsapp ile Paylaş"), this);
    FbtnWhatsapp->setObjectName(QStringLiteral("btnWhatsapp"));
    alt->addWidget(FbtnYazdir);
    alt->addWidget(FbtnWhatsapp);
    kok->addLayout(alt);
    // Printing needs the report library's preview.
    FbtnYazdir->setEnabled(PencereAraclari::RaporOnizlemeVar());
    connect(FbtnYazdir, &QPushButton::clicked, this, [this] { YazdirClick(); });
    connect(FbtnWhatsapp, &QPushButton::clicked, this, [this] { WhatsappClick(); });
    resize(820, 460);
}

TFIlacSorgulaYazdir::~TFIlacSorgulaYazdir() = default;

void TFIlacSorgulaYazdir::SetSatirlar(const QList<TSGKIlacSorgulaYazdirDto> &aSatirlar)
{
    // The list is copied and grid row r is filled from element r. SeciliSatirlar relies on that
    // match, so sorting the grid alone would make it return the wrong drugs.
    FSatirlar = aSatirlar;
    FGrid->setRowCount(int(FSatirlar.size()));
    for (int r = 0; r < FSatirlar.size(); ++r) {
        const TSGKIlacSorgulaYazdirDto &s = FSatirlar.at(r);
        FGrid->setItem(r, 0, Hucre(s.UrunAdi));
        // An invalid date turns into an empty string, so a missing date shows as a blank cell.
        FGrid->setItem(r, 1, Hucre(s.VerTarihi.toString(TarihBicimi)));
        FGrid->setItem(r, 2, Hucre(s.RecTarihi.toString(TarihBicimi)));
        FGrid->setItem(r, 3, Hucre(QString::number(s.Miktar)));
        FGrid->setItem(r, 4, Hucre(s.KullanimDozu));
        FGrid->setItem(r, 5, Hucre(s.RaporTeshis));
    }
}

void TFIlacSorgulaYazdir::SetSatirlarPointer(quintptr aPointer)
{
    // The number must be the address of a living list of exactly this type, since the cast cannot
    // check it. Zero is ignored. The list is copied during the call, so the caller may release it
    // afterwards.
    if (const auto *l = reinterpret_cast<const QList<TSGKIlacSorgulaYazdirDto> *>(aPointer))
        SetSatirlar(*l);
}

void TFIlacSorgulaYazdir::SetTcNo(const QString &aValue) { FedtTcNo->setText(aValue); }
QString TFIlacSorgulaYazdir::TcNo() const { return FedtTcNo->text(); }
void TFIlacSorgulaYazdir::SetHastaAdi(const QString &aValue) { FedtHastaAdi->setText(aValue); }
QString TFIlacSorgulaYazdir::HastaAdi() const { return FedtHastaAdi->text(); }
void TFIlacSorgulaYazdir::SetGsm(const QString &aValue) { FedtGsm->setText(aValue); }
QString TFIlacSorgulaYazdir::Gsm() const { return FedtGsm->text(); }

QList<TSGKIlacSorgulaYazdirDto> TFIlacSorgulaYazdir::SeciliSatirlar() const
{
    // The rows come in the order the selection model gives, which need not be the order on screen.
    QList<TSGKIlacSorgulaYazdirDto> r;
    for (const QModelIndex &i : FGrid->selectionModel()->selectedRows())
        if (i.row() < FSatirlar.size())
            r << FSatirlar.at(i.row());
    return r;
}

QList<TSGKIlacSorgulaYazdirDto> TFIlacSorgulaYazdir::YazdirilacakSatirlar() const
{
    // With five rows and none selected all five are returned; with two selected, those two.
    const QList<TSGKIlacSorgulaYazdirDto> secili = SeciliSatirlar();
    return secili.isEmpty() ? FSatirlar : secili;
}

void TFIlacSorgulaYazdir::YazdirClick()
{
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Rapor Hareketleri");
    // The field order here must match the order of the values put into each row below: they are
    // paired by position, so a new column has to be added in both places.
    v.Alanlar = {{QStringLiteral("UrunAdi"), QMetaType::QString, 0},   {QStringLiteral("VerTarihi"), QMetaType::QDate, 0},
                 {QStringLiteral("RecTarihi"), QMetaType::QDate, 0},   {QStringLiteral("Miktar"), QMetaType::Double, 0},
                 {QStringLiteral("KullanimDozu"), QMetaType::QString, 0}, {QStringLiteral("RaporTeshis"), QMetaType::QString, 0}};
    for (const TSGKIlacSorgulaYazdirDto &s : YazdirilacakSatirlar())
        v.Satirlar << QVariantList{s.UrunAdi, s.VerTarihi, s.RecTarihi, s.Miktar, s.KullanimDozu, s.RaporTeshis};
    PencereAraclari::RaporOnizle(
        this, {v},
        {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFIlacSorgulaYazdir")},
         {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Varsayılan")},
         {QStringLiteral("RaporBaslik"), FedtTcNo->text() + QStringLiteral(" / ") + FedtHastaAdi->text()},
         {QStringLiteral("AskForTasarimAdi"), true}});
}

void TFIlacSorgulaYazdir::WhatsappClick()
{
    // The button stays off while the message is being prepared, so a second click cannot share the
    // same rows twice. Exceptions are caught inside, which lets the last line switch it on again
    // in either case.
    FbtnWhatsapp->setEnabled(false);
    try {
        const auto manager = CreateServiceObjectManager(true);
        // The service is given the manager by reference, so the manager is declared first and
        // destroyed last.
        TSharingItemsService paylasim(*manager);
        // Unlike printing, sharing does not fall back to the whole list: with nothing selected an
        // empty list is passed. A refusal comes back as text and an empty text means there is
        // nothing to report.
        const QString hata = TIlacSorgu::WhatsappPaylas(paylasim, FedtHastaAdi->text().trimmed(), FedtGsm->text(),
                                                        SeciliSatirlar());
        if (!hata.isEmpty())
            Tools::MessageDialog(QStringLiteral("Uyarı"), hata);
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
    FbtnWhatsapp->setEnabled(true);
}

// --- TFHastaBilgi ---------------------------------------------------------------------

namespace {
// The first digit is the trunk prefix 0; the rest is typed.
const QString TelefonMaskesi = QStringLiteral("(9-000)999-9999;_");
} // namespace

TFHastaBilgi::TFHastaBilgi(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setWindowTitle(QStringLiteral("Hasta Bilgileri"));
    auto *kok = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    FedtCep = Edit(this, form, QStringLiteral("Cep Telefonu 1"), QStringLiteral("edtCepTelefonu1"));
    FedtEv = Edit(this, form, QStringLiteral("Ev Telefonu"), QStringLiteral("edtEvTelefonu"));
    // In a Qt mask 9 stands for a required digit and 0 for an optional one; the part after the
    // semicolon shows empty places as underscores.
    FedtCep->setInputMask(TelefonMaskesi);
    FedtEv->setInputMask(TelefonMaskesi);
    kok->addLayout(form);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    kaydet->setObjectName(QStringLiteral("btnKaydet"));
    auto *cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    cikis->setObjectName(QStringLiteral("btnCikis"));
    alt->addWidget(kaydet);
    alt->addWidget(cikis);
    kok->addLayout(alt);
    connect(kaydet, &QPushButton::clicked, this, [this] { KaydetClick(); });
    connect(cikis, &QPushButton::clicked, this, [this] { CikisClick(); });
}

TFHastaBilgi::~TFHastaBilgi() = default;

void TFHastaBilgi::showEvent(QShowEvent *aEvent)
{
    // This runs at every show, but a field that already has a digit no longer equals the bare
    // literals "(-)-" and keeps its content.
    TFRepoInput::showEvent(aEvent);
    // An empty number starts with its trunk prefix.
    for (QLineEdit *e : {FedtCep, FedtEv})
        if (e->text() == QLatin1String("(-)-")) {
            // text() drops the blanks and keeps the mask's literals, hence the comparison with
            // "(-)-". After the 0 the field shows "(0-___)___-____"; position 3 is the first place
            // behind the dash, where typing goes on.
            e->setText(QStringLiteral("0"));
            e->setCursorPosition(3);
        }
}

namespace {
// The number as typed with the mask's literals; empty when only the trunk
// prefix stands in it.
QString Numara(const QLineEdit *aEdit)
{
    // Counting digits tells a typed number from the preset prefix: "(0-)-" has one digit and gives
    // an empty string. From two digits on the displayed text is returned, so places left open come
    // back as underscores.
    QString rakamlar;
    for (const QChar c : aEdit->text())
        if (c.isDigit())
            rakamlar += c;
    return rakamlar.size() <= 1 ? QString() : aEdit->displayText();
}
} // namespace

void TFHastaBilgi::KaydetClick()
{
    // The values and the result code are set before close, so they are in place when the opener
    // gets control back. The number is not checked for completeness here.
    FormResult()->SetValue(QStringLiteral("Gsm"), Numara(FedtCep));
    FormResult()->SetValue(QStringLiteral("Tel"), Numara(FedtEv));
    FormResult()->SetResult(FormResultCode::Ok);
    close();
}

void TFHastaBilgi::CikisClick()
{
    FormResult()->SetResult(FormResultCode::Cancel);
    close();
}
