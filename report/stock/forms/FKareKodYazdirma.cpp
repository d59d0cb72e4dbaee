/*
 * Collects pack records from typed fields, text files or spreadsheets, lets them be corrected in a
 * grid, and then prints them or saves them as text. FListe is the master copy: Goster rebuilds the
 * grid from it, and SatirYaz carries a posted grid row back into it. The hidden HiddenSira column
 * ties a grid row to its index in FListe, so sorting the grid does no harm. Goster cancels a row
 * still being edited, so a command that must keep that edit calls DuzenlenenSatiriYaz first and
 * stops when it returns false.
 */
#include "report/stock/forms/FKareKodYazdirma.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Stok.h"
#include "report/RaporSorgusu.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokService.h"
#include "stock/TabloOkuyucu.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// Plain pointers: the widgets are created with a tab page as Qt parent, which deletes them, so
// this struct must not.
struct TFKareKodYazdirma::Ui {
    QLineEdit *edtBarkod = nullptr;
    QLineEdit *edtSeriNo = nullptr;
    TNorvik_cxDateEdit *dtMiadTarihi = nullptr;
    QLineEdit *edtPartiNo = nullptr;
    QSpinBox *edtAdet = nullptr;
    QPushButton *btnSeriOlustur = nullptr;
    QPushButton *btnDosyadanAl = nullptr;
    QPushButton *btnTemizle = nullptr;
    QPushButton *btnDosyayaKaydet = nullptr;
};

TFKareKodYazdirma::TFKareKodYazdirma(QWidget *aOwner) : TFRepoRaporFiltre(aOwner), FStokService(std::make_unique<TStokService>()),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Karekod Yazdırma"));
    // The rows here come from this screen's own inputs, so the inherited command btnRaporAl is
    // hidden. Each findChild result is tested because the lookup gives null when no child has that
    // name.
    if (QAction *a = findChild<QAction *>(QStringLiteral("btnRaporAl")))
        a->setVisible(false);
    if (auto *d = findChild<QToolButton *>(QStringLiteral("btnDetay")))
        d->hide();
    if (QAction *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        // The null receiver and slot remove every connection of this signal, including one made by
        // the base class; without this a click would run the earlier handler as well as
        // KareKodYazdir.
        QObject::disconnect(yazdir, &QAction::triggered, nullptr, nullptr);
        connect(yazdir, &QAction::triggered, this, [this] { Calistir([this] { KareKodYazdir(); }); });
    }
    auto *g = new QGridLayout(tsGenel);
    auto satir = [&](int aSatir, const QString &aEtiket, QWidget *aKontrol, const QString &aAd) {
        aKontrol->setObjectName(aAd);
        g->addWidget(new QLabel(aEtiket, tsGenel), aSatir, 0);
        g->addWidget(aKontrol, aSatir, 1);
    };
    satir(0, QStringLiteral("Barkod (010)"), ui->edtBarkod = new QLineEdit(tsGenel), QStringLiteral("edtBarkod"));
    satir(1, QStringLiteral("Seri No (21)"), ui->edtSeriNo = new QLineEdit(tsGenel), QStringLiteral("edtSeriNo"));
    satir(2, QStringLiteral("Miad Tarihi (17)"), ui->dtMiadTarihi = new TNorvik_cxDateEdit(tsGenel), QStringLiteral("dtMiadTarihi"));
    satir(3, QStringLiteral("Parti No (10)"), ui->edtPartiNo = new QLineEdit(tsGenel), QStringLiteral("edtPartiNo"));
    ui->edtAdet = StokRaporKontrolleri::SayiKutusu(tsGenel, QStringLiteral("edtAdet"), 1, 0, 9999999);
    satir(4, QStringLiteral("Çoğaltılacak Seri Adedi"), ui->edtAdet, QStringLiteral("edtAdet"));
    const QDate bugun = QDate::currentDate();
    // The proposed expiry is the first day of the current month: a window opened on 17 May
    // proposes 1 May.
    ui->dtMiadTarihi->SetDate(QDate(bugun.year(), bugun.month(), 1));
    auto *not_ = new QLabel(QStringLiteral("Bu bölüm karekod cihazları ile okunamayan ilaç serilerin(karekodlarının) "
                                           "yazdırılması ve tekrar okutulması amacı ile hazırlanmıştır."),
                            tsGenel);
    not_->setWordWrap(true);
    // The note spans rows 0 to 2 of the third column, which leaves rows 3 and 4 of that column for
    // the two buttons added below.
    g->addWidget(not_, 0, 2, 3, 1);
    ui->btnSeriOlustur = new QPushButton(QStringLiteral("Seri Oluştur"), tsGenel);
    ui->btnSeriOlustur->setObjectName(QStringLiteral("btnSeriOlustur"));
    ui->btnDosyadanAl = new QPushButton(QStringLiteral("Dosyadan Al"), tsGenel);
    ui->btnDosyadanAl->setObjectName(QStringLiteral("btnDosyadanAl"));
    g->addWidget(ui->btnSeriOlustur, 3, 2);
    g->addWidget(ui->btnDosyadanAl, 4, 2);
    ui->btnTemizle = new QPushButton(QStringLiteral("Temizle"), tsRaporGenel);
    ui->btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    ui->btnDosyayaKaydet = new QPushButton(QStringLiteral("Dosyaya Kaydet"), tsRaporGenel);
    ui->btnDosyayaKaydet->setObjectName(QStringLiteral("btnDosyayaKaydet"));
    auto *alt = new QHBoxLayout;
    alt->addWidget(ui->btnTemizle);
    alt->addWidget(ui->btnDosyayaKaydet);
    alt->addStretch();
    if (auto *l = qobject_cast<QVBoxLayout *>(tsRaporGenel->layout()))
        l->addLayout(alt);
    connect(ui->btnSeriOlustur, &QPushButton::clicked, this, [this] { Calistir([this] { btnSeriOlusturClick(); }); });
    connect(ui->btnDosyadanAl, &QPushButton::clicked, this, [this] { Calistir([this] { btnDosyadanAlClick(); }); });
    connect(ui->btnTemizle, &QPushButton::clicked, this, [this] { btnTemizleClick(); });
    connect(ui->btnDosyayaKaydet, &QPushButton::clicked, this, [this] { Calistir([this] { btnDosyayaKaydetClick(); }); });

    FDataSourceColumnsList = {{QStringLiteral("Barkod"), QStringLiteral("Barkod")},
                              {QStringLiteral("SeriNo"), QStringLiteral("Seri No")},
                              {QStringLiteral("PartiNo"), QStringLiteral("Parti No")},
                              {QStringLiteral("MiadTarihi"), QStringLiteral("Miad Tarihi")},
                              {QStringLiteral("KareKod"), QStringLiteral("Karekod")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")}};
    // Hidden but still loaded: SatirYaz writes KareKod and HiddenSira through the grid's columns,
    // so dropping these fields from the data would break posting.
    HiddenFieldsList = {QStringLiteral("KareKod"), QStringLiteral("UrunAdi"), QStringLiteral("HiddenSira")};
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
    // The packs are edited and added in the grid too (Enter edits, Insert adds).
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid, false, true, false, true, true);
    MasterGrid->SetDataOptions(true, true, false, false);
    MasterGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    // The capture copies the earlier handler before the assignment replaces it, so both stay in
    // force. The earlier check runs first, and when it refuses the row the && stops there, so
    // SatirYaz never puts a refused row into FListe.
    dsMain->BeforePost = [this, kontrol = dsMain->BeforePost] { return (!kontrol || kontrol()) && SatirYaz(); };
    // Called while the list is still empty, so that the grid has its columns and a row can be
    // typed in before anything is imported.
    Goster();
}

// Defaulted here and not in the header, because unique_ptr needs the full definition of Ui to
// delete it.
TFKareKodYazdirma::~TFKareKodYazdirma() = default;

// Gives the label helpers a lookup from barcode to product name; a barcode without a stock record
// yields nullopt, not an empty name. The lambda holds a bare pointer to FStokService, so it must
// not be kept longer than this window.
KarekodEtiketleri::TUrunAdiBul TFKareKodYazdirma::UrunAdi() const
{
    TStokService *service = FStokService.get();
    return [service](const QString &aBarkod) -> std::optional<QString> {
        if (TStok *s = service->GetByBarkodWithFirst(aBarkod))
            return s->UrunAdi();
        return std::nullopt;
    };
}

// Values are matched to fields by position, so the order inside each QVariantList must follow
// Alanlar. A field added to one has to be added at the same place in the other.
TRaporVeriSeti TFKareKodYazdirma::KareKodBilgileri() const
{
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("KareKod Bilgileri");
    v.Alanlar = {{QStringLiteral("Barkod"), QMetaType::QString, 0},   {QStringLiteral("SeriNo"), QMetaType::QString, 0},
                 {QStringLiteral("PartiNo"), QMetaType::QString, 20}, {QStringLiteral("MiadTarihi"), QMetaType::QDateTime, 0},
                 {QStringLiteral("KareKod"), QMetaType::QString, 100}, {QStringLiteral("UrunAdi"), QMetaType::QString, 255}};
    for (const TSeriBilgileri &s : FListe)
        v.Satirlar << QVariantList{s.Barkod, s.SeriNo, s.PartiNo, s.MiadTarihi, s.KareKod, s.UrunAdi};
    return v;
}

// Must follow every change made to FListe from outside the grid, since the grid shows a copy. The
// column settings are applied again on each call because they are set after the load.
void TFKareKodYazdirma::Goster()
{
    // The open edit belongs to rows about to be replaced, so it is dropped here. A caller that
    // wants it kept has posted it before.
    if (dsMain->IsEditing())
        dsMain->Cancel();
    // Each grid row knows its record of the list (the grid may be sorted).
    TRaporVeriSeti v = KareKodBilgileri();
    // The index goes in as the last field and as the last value of each row, so the two stay
    // aligned. It is added here and not in KareKodBilgileri, which keeps it out of the printed
    // data.
    v.Alanlar << TRaporVeriAlani{QStringLiteral("HiddenSira"), QMetaType::Int, 0};
    for (int i = 0; i < v.Satirlar.size(); ++i)
        v.Satirlar[i] << i;
    SetDataSourceList(v);
    LoadDataSourceListToGrid(true, &HiddenFieldsList);
    for (kalmora::ui::TGridColumn &c : dsMain->Columns()) {
        // These four are the parts the data-matrix text is built from. KareKod itself stays
        // read-only because SatirYaz derives it from them.
        const bool duzenlenir = c.FieldName == QLatin1String("Barkod") || c.FieldName == QLatin1String("SeriNo")
                             || c.FieldName == QLatin1String("PartiNo") || c.FieldName == QLatin1String("MiadTarihi");
        c.ReadOnly = !duzenlenir;
        c.Focusable = duzenlenir;
        // A pack without a barcode or an expiry would print a wrong symbol.
        c.Required = c.FieldName == QLatin1String("Barkod") || c.FieldName == QLatin1String("MiadTarihi");
        if (c.FieldName == QLatin1String("MiadTarihi"))
            c.Properties = QStringLiteral("DateEditEx");
    }
    MasterGrid->ApplyColumnProperties();
}

// Runs from dsMain's BeforePost, before the row is accepted. With three records in FListe, a new
// row has no HiddenSira, gets 3 and is appended; an edited row with HiddenSira 1 replaces the
// second record. It has no ground of its own for refusing a row, so it returns true on each path.
bool TFKareKodYazdirma::SatirYaz()
{
    const int row = dsMain->EditRow();
    if (row < 0)
        return true;
    TSeriBilgileri s;
    s.Barkod = dsMain->FieldValue(row, QStringLiteral("Barkod")).toString().trimmed();
    s.SeriNo = dsMain->FieldValue(row, QStringLiteral("SeriNo")).toString().trimmed();
    s.PartiNo = dsMain->FieldValue(row, QStringLiteral("PartiNo")).toString().trimmed();
    // The time of day is cut off by toDate and set to midnight, so that the record holds a plain
    // date.
    s.MiadTarihi = QDateTime(dsMain->FieldValue(row, QStringLiteral("MiadTarihi")).toDate(), QTime(0, 0));
    // Built again from the trimmed parts on each post, so a corrected serial number also changes
    // the hidden text that is printed.
    s.KareKod = KarekodEtiketleri::KareKod(s.Barkod, s.SeriNo, s.MiadTarihi.date(), s.PartiNo);
    dsMain->SetValue(dsMain->FindColumn(QStringLiteral("KareKod")), s.KareKod);
    // The product's name is not looked up again: a new row has none.
    const QVariant sira = dsMain->FieldValue(row, QStringLiteral("HiddenSira"));
    // The null test has to come first: a null variant converts to 0, and a new row would then
    // overwrite the first record.
    if (sira.isNull() || sira.toInt() < 0 || sira.toInt() >= FListe.size()) {
        // Set before the append, while the size still equals the index the new record is about to
        // get. A second edit of the same row then finds its record and does not add another.
        dsMain->SetValue(dsMain->FindColumn(QStringLiteral("HiddenSira")), int(FListe.size()));
        FListe << s;
    } else {
        // s was filled from the grid's cells alone, so the stored name is copied over before the
        // record is replaced; otherwise the edit would erase it.
        s.UrunAdi = FListe.at(sira.toInt()).UrunAdi;
        FListe[sira.toInt()] = s;
    }
    return true;
}

// Two steps, in this order: the text still in the cell editor goes into the row, then the row is
// posted, which runs SatirYaz. With no row in edit there is nothing to post and the answer is
// true.
bool TFKareKodYazdirma::DuzenlenenSatiriYaz()
{
    MasterGrid->PostEditor();
    return !dsMain->IsEditing() || dsMain->PostShown();
}

void TFKareKodYazdirma::btnSeriOlusturClick()
{
    if (!DuzenlenenSatiriYaz())
        return;
    // New records are added behind the existing ones, so repeated clicks with different fields
    // build up one list.
    FListe << KarekodEtiketleri::SeriOlustur(ui->edtAdet->value(), ui->edtBarkod->text().trimmed(), ui->edtSeriNo->text().trimmed(),
                                             ui->dtMiadTarihi->Date(), ui->edtPartiNo->text().trimmed(), UrunAdi());
    Goster();
}

void TFKareKodYazdirma::btnDosyadanAlClick()
{
    // An import drops an unfinished row instead of posting it, unlike the save and print commands.
    if (dsMain->IsEditing())
        dsMain->Cancel();
    const QStringList dosyalar =
        DosyaSecici ? DosyaSecici(this)
                    : QFileDialog::getOpenFileNames(
                          this, QStringLiteral("Dosya Seçiniz (CTRL Tuşuna basılı tutarak birden fazla dosya seçebilirsiniz.)"),
                          QCoreApplication::applicationDirPath() + QStringLiteral("/Set"),
                          QStringLiteral("Dosyalar (*.txt *.xls *.xlsx)"));
    if (dosyalar.isEmpty())
        return;
    // The first file's extension picks the reader for the whole selection; it is upper-cased so
    // that liste.xlsx and LISTE.XLSX are treated alike.
    const QString uzanti = QFileInfo(dosyalar.first()).suffix().toUpper();
    if (uzanti != QStringLiteral("XLSX") && uzanti != QStringLiteral("XLS")) {
        // Text files replace the list, whereas the sheets handled further down are added to it.
        // The list is cleared once, ahead of the loop, so several text files chosen together are
        // joined.
        FListe.clear();
        for (const QString &d : dosyalar) {
            QFile f(d);
            if (!f.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Dosya okunamadı: %1").arg(d));
            for (const QString &satir : QString::fromUtf8(f.readAll()).split(u'\n')) {
                // Trimming also removes the carriage return that splitting at the line feed leaves
                // on Windows line ends, and an empty last line is skipped.
                const QString s = satir.trimmed();
                if (!s.isEmpty())
                    FListe << KarekodEtiketleri::SatirdanAl(s, UrunAdi());
            }
        }
        Goster();
        return;
    }
    // Shared by all the sheets, so that the skipped rows are reported in one message after the
    // loop.
    QStringList atlananlar;
    for (const QString &d : dosyalar) {
        // A path that no longer exists is passed over and the remaining files are still read.
        if (!QFileInfo::exists(d))
            continue;
        const QList<QStringList> satirlar = TabloOkuyucu::IlkSayfa(d);
        std::unique_ptr<IProgress> progress = Tools::Interaction().BeginProgress(
            QStringLiteral("Dosyadan Al"), QStringLiteral("[ ") + d + QStringLiteral(" ]"), int(satirlar.size()), false);
        FListe << KarekodEtiketleri::TablodanAl(satirlar, UrunAdi(), &atlananlar);
    }
    // The accepted rows are shown before the message, so the user sees the result behind the
    // warning.
    Goster();
    if (!atlananlar.isEmpty())
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Miad tarihi okunamayan satırlar aktarılmadı:\r\n") + atlananlar.join(QStringLiteral("\r\n")));
}

void TFKareKodYazdirma::btnTemizleClick()
{
    FListe.clear();
    Goster();
}

void TFKareKodYazdirma::btnDosyayaKaydetClick()
{
    // Posted first so that the file holds the values visible in the row being edited; a refused
    // row stops the save.
    if (!DuzenlenenSatiriYaz())
        return;
    // Serves both ways: it goes in as the suggested name and comes back as the chosen one.
    QString dosya = QStringLiteral("KareKod");
    if (!Tools::SaveFileDialog(QStringLiteral("Kaydet"), QString(), QStringLiteral("Text Dosyalar (*.txt)|*.TXT"),
                               QString(), dosya))
        return;
    QFile f(StokRaporKontrolleri::TxtUzantili(dosya));
    // Opened without the Text flag, so the line ends written below reach the disk unchanged on
    // Windows too. Truncate discards what the file held before.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(f.fileName()));
    // One code per line, built again from the record's parts. btnDosyadanAlClick splits at the
    // line feed and trims the carriage return, so it can take such a file apart into the same
    // lines.
    for (const TSeriBilgileri &s : FListe)
        f.write(KarekodEtiketleri::KareKod(s.Barkod, s.SeriNo, s.MiadTarihi.date(), s.PartiNo).toUtf8() + "\r\n");
}

void TFKareKodYazdirma::KareKodYazdir()
{
    if (!DuzenlenenSatiriYaz())
        return;
    // Tested after the pending row is posted, because that row may be the first one in the list.
    if (FListe.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Yazdırılacak KareKod Bulunamadı!"));
        return;
    }
    const TRaporVeriSeti v = KareKodBilgileri(); // the list's order, not the grid's
    TFRaporOnizleme::Execute(nullptr, QStringLiteral("TFKareKodYazdirma"), QStringLiteral("Varsayılan"), {v},
                             {QStringLiteral("KareKod Bilgileri")}, {QStringLiteral("AskForTasarimAdi"), true});
}
