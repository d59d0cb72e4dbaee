/*
 * Lets the user pick a Firebird file, checks it, and runs the transfer into a new database while
 * showing its progress. The check and the run both go through IsBaslat, which does the work in a
 * thread and then calls a closing step in the window's thread. During a run the worker writes its
 * progress into a shared TDurum, which a timer has Yenile read. CalismaBitti ends the run, either
 * closing the window or making it ready for another try. Databases are dropped in separate threads
 * kept in FTemizlikler, for which the destructor waits.
 */
#include "transfer/forms/FDataAktarimMain.h"

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/YetkiManager.h"
#include "transfer/AktarimArtiklari.h"
#include "transfer/DataAktarim.h"
#include "transfer/DataAktarimCalistirici.h"
#include "db/PgArchive.h"
#include "transfer/FirebirdVeritabani.h"

#include <QCloseEvent>
#include <QLocale>
#include <QTreeWidget>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

const QString TFDataAktarimMain::Baslik = QStringLiteral("Kalmora Veri Aktarımı");

namespace {

// Exception carries its text as a QString, taken as it is; for other exceptions what() is read as
// UTF-8.
QString hataMetni(const std::exception &e)
{
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

// True only when "Evet" was clicked. "Hayır" is the default button, so pressing Enter at once does
// not confirm, and closing the box in another way counts as no.
bool sor(QWidget *aParent, QMessageBox::Icon aIcon, const QString &aBaslik, const QString &aMetin)
{
    QMessageBox box(aIcon, aBaslik, aMetin, QMessageBox::NoButton, aParent);
    QPushButton *evet = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
    QPushButton *hayir = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
    box.setDefaultButton(hayir);
    box.exec();
    return box.clickedButton() == evet;
}

void bildir(QWidget *aParent, QMessageBox::Icon aIcon, const QString &aBaslik, const QString &aMetin)
{
    QMessageBox box(aIcon, aBaslik, aMetin, QMessageBox::NoButton, aParent);
    box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
    box.exec();
}

// The user's data folder for the run's files; made when missing.
QString veriKlasoru()
{
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(klasor);
    return klasor;
}

} // namespace

// Builds the window, then checks the given file straight away. Without a path the check returns
// early and leaves the start button and the group list disabled until a file is chosen.
TFDataAktarimMain::TFDataAktarimMain(const TConnectionConfiguration &aAyarlar, const QString &aFirebirdDosyasi,
                                     QWidget *aParent)
    : QDialog(aParent), FAyarlar(aAyarlar), FDurum(std::make_shared<TDurum>())
{
    setWindowTitle(Baslik);
    auto *ana = new QVBoxLayout(this);

    auto *grpVt = new QGroupBox(QStringLiteral("Mirandol Veritabanı"), this);
    auto *vtSatir = new QHBoxLayout(grpVt);
    bedFirebirdData = new QLineEdit(grpVt);
    bedFirebirdData->setReadOnly(true);
    btnFirebirdSec = new QToolButton(grpVt);
    btnFirebirdSec->setText(QStringLiteral("..."));
    vtSatir->addWidget(bedFirebirdData, 1);
    vtSatir->addWidget(btnFirebirdSec);
    ana->addWidget(grpVt);

    auto *grpGrup = new QGroupBox(QStringLiteral("Varsayılan Ürün Grubu"), this);
    auto *grupSatir = new QHBoxLayout(grpGrup);
    cbStokUrunGrubu = new QComboBox(grpGrup);
    grupSatir->addWidget(cbStokUrunGrubu);
    ana->addWidget(grpGrup);

    // Builds one group with a label and two bars and hands them back through the reference
    // parameters. Both groups thus share one layout, and the members are set before Yenile can use
    // them.
    const auto gostergeGrubu = [&](const QString &aBaslik, QLabel *&aEtiket, QProgressBar *&aSatir, QProgressBar *&aToplam) {
        auto *g = new QGroupBox(aBaslik, this);
        auto *l = new QGridLayout(g);
        aEtiket = new QLabel(g);
        aSatir = new QProgressBar(g);
        aToplam = new QProgressBar(g);
        l->addWidget(aEtiket, 0, 0, 1, 2);
        l->addWidget(new QLabel(QStringLiteral("Aktif İşlem"), g), 1, 0);
        l->addWidget(aSatir, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("Genel Durum"), g), 2, 0);
        l->addWidget(aToplam, 2, 1);
        ana->addWidget(g);
    };
    gostergeGrubu(QStringLiteral("Mirandol Veri Kontrolü"), lblFirebirdTable, pbFirebirdInfo, pbFirebirdTotal);
    gostergeGrubu(QStringLiteral("Kalmora Veri Aktarımı"), lblSQLTable, pbSQLInfo, pbSQLTotal);

    auto *grpEski = new QGroupBox(QStringLiteral("Saklanan Eski Veritabanları"), this);
    auto *eskiSatir = new QVBoxLayout(grpEski);
    tvEskiKopyalar = new QTreeWidget(grpEski);
    tvEskiKopyalar->setHeaderLabels({QStringLiteral("Veritabanı"), QStringLiteral("Tarih"), QStringLiteral("Boyut")});
    tvEskiKopyalar->setRootIsDecorated(false);
    tvEskiKopyalar->setSelectionMode(QAbstractItemView::SingleSelection);
    btnEskiKopyaSil = new QPushButton(QStringLiteral("Seçili Veritabanını Sil"), grpEski);
    btnEskiKopyaSil->setEnabled(false);
    eskiSatir->addWidget(tvEskiKopyalar);
    eskiSatir->addWidget(btnEskiKopyaSil, 0, Qt::AlignRight);
    ana->addWidget(grpEski);
    // Selecting a row during a run or a check must not enable the button; after a run Kontrollar
    // looks at the selection again.
    connect(tvEskiKopyalar, &QTreeWidget::itemSelectionChanged, this,
            [this] { btnEskiKopyaSil->setEnabled(!Calisiyor() && !tvEskiKopyalar->selectedItems().isEmpty()); });
    connect(btnEskiKopyaSil, &QPushButton::clicked, this, &TFDataAktarimMain::EskiKopyaSil);

    auto *dugmeler = new QHBoxLayout;
    btnStart = new QPushButton(QStringLiteral("Aktar"), this);
    btnDurdur = new QPushButton(QStringLiteral("Durdur"), this);
    btnClose = new QPushButton(QStringLiteral("Çıkış"), this);
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnStart);
    dugmeler->addWidget(btnDurdur);
    dugmeler->addWidget(btnClose);
    ana->addLayout(dugmeler);

    btnStart->setEnabled(false);
    btnDurdur->setEnabled(false);
    cbStokUrunGrubu->setEnabled(false);
    connect(btnFirebirdSec, &QToolButton::clicked, this, &TFDataAktarimMain::FirebirdSec);
    connect(btnStart, &QPushButton::clicked, this, &TFDataAktarimMain::btnStartClick);
    connect(btnClose, &QPushButton::clicked, this, &TFDataAktarimMain::reject);
    // FAktarim is set only while a run exists. One click is enough: the flag makes Yenile repeat
    // the request at each tick, so the button can go off at once.
    connect(btnDurdur, &QPushButton::clicked, this, [this] {
        if (FAktarim) {
            FAktarim->Durdur();
            FDurduruluyor = true;
        }
        btnDurdur->setEnabled(false);
    });

    FYenile = new QTimer(this);
    FYenile->setInterval(100);
    connect(FYenile, &QTimer::timeout, this, &TFDataAktarimMain::Yenile);

    // A path to a file that is not there is not shown.
    if (!aFirebirdDosyasi.isEmpty() && QFileInfo::exists(aFirebirdDosyasi))
        bedFirebirdData->setText(aFirebirdDosyasi);
    CheckFirebirdDatabase();
    EskiKopyalariYukle();
}

// Reads the list in the window's own thread. The rows are cleared first, so after a failed read
// the list stays empty instead of showing old entries; the failure is only logged, and the
// transfer can still be used.
void TFDataAktarimMain::EskiKopyalariYukle()
{
    tvEskiKopyalar->clear();
    btnEskiKopyaSil->setEnabled(false);
    QList<TAktarimArtiklari::TEskiKopya> list;
    try {
        list = TAktarimArtiklari::EskiKopyalar(FAyarlar);
    } catch (const std::exception &e) {
        qWarning("Eski veritabanı kopyaları okunamadı: %s", e.what());
        return;
    }
    const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    for (const TAktarimArtiklari::TEskiKopya &k : std::as_const(list)) {
        auto *satir = new QTreeWidgetItem(tvEskiKopyalar);
        satir->setText(0, k.Ad);
        satir->setText(1, k.Tarih.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        // The size is turned from bytes into megabytes with one decimal in Turkish notation:
        // 1572864 bytes becomes "1,5 MB".
        satir->setText(2, QStringLiteral("%1 MB").arg(turkce.toString(double(k.Boyut) / (1024.0 * 1024.0), 'f', 1)));
        satir->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int i = 0; i < tvEskiKopyalar->columnCount(); ++i)
        tvEskiKopyalar->resizeColumnToContents(i);
}

void TFDataAktarimMain::EskiKopyaSil()
{
    const QList<QTreeWidgetItem *> secili = tvEskiKopyalar->selectedItems();
    if (Calisiyor() || secili.isEmpty())
        return;
    // The text of the first column is the database name itself and is what gets dropped, so that
    // column must keep the bare name.
    const QString ad = secili.first()->text(0);
    if (!sor(this, QMessageBox::Warning, QStringLiteral("Onay"),
             QStringLiteral("\"%1\" (%2, %3) eski veritabanı silinecek. Bu işlem geri alınamaz.\r\nOnaylıyor musunuz?")
                 .arg(ad, secili.first()->text(1), secili.first()->text(2))))
        return;
    btnEskiKopyaSil->setEnabled(false);
    // Dropping a large database waits for the server: in a thread of its own.
    auto hata = std::make_shared<QString>();
    // The thread works on copies and touches no member of the window. The error text is shared:
    // the thread writes it, and the window reads it only after the thread has finished.
    const TConnectionConfiguration ayarlar = FAyarlar;
    QThread *t = QThread::create([ayarlar, ad, hata] {
        try {
            TAktarimArtiklari::EskiKopyaSil(ayarlar, ad);
        } catch (const std::exception &e) {
            *hata = hataMetni(e);
        }
    });
    FTemizlikler << t;
    // Runs in the window's thread. The thread leaves the list before it is deleted, so the
    // destructor never meets a deleted pointer; the list of databases is read again even after a
    // failure, since the row may still be there.
    connect(t, &QThread::finished, this, [this, t, hata] {
        FTemizlikler.removeOne(t);
        t->deleteLater();
        EskiKopyalariYukle();
        if (!hata->isEmpty())
            bildir(this, QMessageBox::Critical, QStringLiteral("Hata"), *hata);
    });
    t->start();
}

TFDataAktarimMain::~TFDataAktarimMain()
{
    // The window is never closed during a run; a program that ends anyway
    // stops the run and waits for its thread.
    if (FIs) {
        // FAktarim is empty when the thread is only checking a file; then there is nothing to stop
        // and the wait alone is enough.
        if (FAktarim)
            FAktarim->Durdur();
        FIs->wait();
    }
    // Read only after the wait above, when the worker can no longer write the name. It is still
    // filled here only if the closing step of the run did not get to take it over, so the drop
    // falls to the destructor.
    if (FBirakilan && !FBirakilan->isEmpty()) {
        try {
            TPgArchive::DropDatabaseIfExists(FAyarlar, *FBirakilan);
        } catch (const std::exception &e) {
            qWarning("Aktarımın yeni veritabanı silinemedi (%s): %s", qPrintable(*FBirakilan), e.what());
        }
    }
    // The threads still listed are those whose finished handler has not run. That handler would
    // have deleted them, so they are waited for and deleted here.
    for (QThread *t : std::as_const(FTemizlikler)) {
        t->wait();
        delete t;
    }
}

// Runs aIs in a new thread and aBitince afterwards in the window's thread. There is one slot, FIs,
// so callers test Calisiyor first. aIs has to catch its own exceptions, because one that leaves
// the thread's function ends the program; results travel in an object that both functions share.
void TFDataAktarimMain::IsBaslat(std::function<void()> aIs, std::function<void()> aBitince)
{
    QThread *is = QThread::create(std::move(aIs));
    FIs = is;
    QPointer<TFDataAktarimMain> self(this);
    connect(is, &QThread::finished, this, [this, is, bitince = std::move(aBitince)] {
        // Cleared before the closing step, so that Calisiyor is already false when that step shows
        // messages or enables controls.
        FIs = nullptr;
        is->deleteLater();
        bitince();
    });
    is->start();
}

void TFDataAktarimMain::FirebirdSec()
{
    if (Calisiyor())
        return;
    // The dialog opens in the folder of the file chosen last, if there is one.
    const QString baslangic = bedFirebirdData->text().isEmpty() ? QString() : QFileInfo(bedFirebirdData->text()).absolutePath();
    const QString dosya = QFileDialog::getOpenFileName(
        this, QStringLiteral("Mirandol Veritabanı"), baslangic,
        // The transfer reads a backup as well as the database: both show at once.
        QStringLiteral("Eczane Veritabanı Dosyaları (*.fdb *.fbk);;Eczane Veritabanı Yedekleri (*.fbk)"));
    if (dosya.isEmpty())
        return;
    bedFirebirdData->setText(dosya);
    CheckFirebirdDatabase();
}

// Everything that depends on the file is switched off before the check begins, so a run cannot
// start with the result or the groups of the previous file. Only the closing step switches it on
// again.
void TFDataAktarimMain::CheckFirebirdDatabase()
{
    btnStart->setEnabled(false);
    cbStokUrunGrubu->setEnabled(false);
    cbStokUrunGrubu->clear();
    FUyumlu = false;
    const QString dosya = bedFirebirdData->text();
    if (dosya.isEmpty() || Calisiyor())
        return;
    // Another file cannot be picked while this one is being checked; the closing step enables the
    // button on success and on failure alike.
    btnFirebirdSec->setEnabled(false);
    struct TSonuc {
        bool Uyumlu = false;
        QString Hata;
        bool Uyari = false;
        QStringList Gruplar;
    };
    auto sonuc = std::make_shared<TSonuc>();
    IsBaslat(
        [dosya, sonuc] {
            try {
                TFirebirdVeritabani fb(dosya);
                // An unsupported data version is not treated as an error: it sets its own flag and
                // returns with Uyumlu still false, so the user gets the request to update and the
                // start button stays off.
                if (fb.VeriSurumu() != TFirebirdVeritabani::DesteklenenSurum) {
                    sonuc->Uyari = true;
                    return;
                }
                QSqlQuery q(fb.Veritabani());
                q.setForwardOnly(true);
                // GROUP is a reserved word in SQL, so the table name has to be quoted.
                q.exec(QStringLiteral("SELECT GROUPNAME FROM \"GROUP\" WHERE OWNERID = 10"));
                while (q.next())
                    sonuc->Gruplar << q.value(0).toString();
                sonuc->Uyumlu = true;
            } catch (const std::exception &e) {
                sonuc->Hata = hataMetni(e);
            }
        },
        [this, sonuc] {
            btnFirebirdSec->setEnabled(true);
            if (sonuc->Uyari)
                bildir(this, QMessageBox::Warning, QStringLiteral("Uyarı"),
                       QStringLiteral("Kalmora veri aktarım işlemi, \"Mirandol 2022.0.0.3\" versiyonu ile çalışmaktadır. "
                                      "Lütfen Mirandol programınızı güncelleyip tekrar deneyeniz."));
            else if (!sonuc->Hata.isEmpty())
                bildir(this, QMessageBox::Critical, QStringLiteral("Hata"), sonuc->Hata);
            // Set after the message box has closed, so the start button stays off while the
            // message is shown.
            FUyumlu = sonuc->Uyumlu;
            cbStokUrunGrubu->addItems(sonuc->Gruplar);
            if (cbStokUrunGrubu->count())
                cbStokUrunGrubu->setCurrentIndex(0);
            btnStart->setEnabled(FUyumlu);
            cbStokUrunGrubu->setEnabled(FUyumlu);
        });
}

// Switches the window between idle (true) and running (false). The start button and the group list
// also need a file that passed the check, and "Durdur" is the reverse of the others. closeEvent
// and reject look at btnClose, so disabling it here also blocks closing.
void TFDataAktarimMain::Kontrollar(bool aEtkin)
{
    btnStart->setEnabled(aEtkin && FUyumlu);
    btnClose->setEnabled(aEtkin);
    cbStokUrunGrubu->setEnabled(aEtkin && FUyumlu);
    bedFirebirdData->setEnabled(aEtkin);
    btnFirebirdSec->setEnabled(aEtkin);
    btnEskiKopyaSil->setEnabled(aEtkin && !tvEskiKopyalar->selectedItems().isEmpty());
    btnDurdur->setEnabled(!aEtkin);
}

void TFDataAktarimMain::btnStartClick()
{
    if (Calisiyor())
        return;
    // A bar left in the busy state by an earlier run has the range 0 to 0; it needs a real maximum
    // again before it can show zero progress.
    for (QProgressBar *g : {pbFirebirdInfo, pbFirebirdTotal, pbSQLInfo, pbSQLTotal}) {
        g->setMaximum(100);
        g->setValue(0);
    }
    // Both questions come before any state of the run is created, so a "no" to either leaves only
    // the gauges reset.
    if (!sor(this, QMessageBox::Warning, QStringLiteral("Uyarı"),
             QStringLiteral("Veritabanı silinip aktarım yapılacak. Onaylıyor musunuz?")))
        return;
    if (!sor(this, QMessageBox::Question, QStringLiteral("Onay"),
             QStringLiteral("İçinde bulunduğunuz aya ait reçeteleriniz aktarılacaktır. Stok sorunu yaşamak istemiyorsanız\r\n"
                            "Sonlandırılmamış Sgk Reçetesi bulunmaması GEREKMEKTEDİR.\r\n"
                            "Aktarılmamış reçeteleriniz bulunmaması GEREKMEKTEDİR.\r\n\r\nDevam etmek istiyor musunuz?")))
        return;
    Kontrollar(false);
    // One stamp goes into both names, so the log and the problem list of a run can be matched, and
    // runs started in different seconds do not share files.
    const QString damga = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    FLogDosyasi = QDir(veriKlasoru()).filePath(QStringLiteral("aktarim_log_%1.txt").arg(damga));
    FSorunluDosyasi = QDir(veriKlasoru()).filePath(QStringLiteral("SorunluBorcIlaclar_%1.txt").arg(damga));

    // A new object for each run: the titles and counts of the previous one cannot appear in the
    // gauges, and callbacks that still hold the old object do not disturb the new one.
    FDurum = std::make_shared<TDurum>();
    const auto durum = FDurum;
    FAktarim = std::make_shared<TDataAktarim>();
    const auto aktarim = FAktarim;
    // The rights catalogue is built here, on the program's thread; the run
    // only reads it. The run's inserts carry user 1, never the active user.
    TYetkiManager::GetInstance();
    // The drug-information account of the program's parameters, read here
    // on the program's thread: the new database keeps it.
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        TDataAktarim::TVademecumHesabi v;
        v.KullaniciAdi = p->VademecumKullaniciAdi;
        v.KullaniciSifresi = p->VademecumKullaniciSifresi;
        v.Token = p->VademecumToken;
        v.IframeToken = p->VademecumIframeToken;
        v.AbonelikBitisTarih = p->VademecumAbonelikBitisTarih;
        v.UrunGuncellemeTarih = p->VademecumUrunGuncellemeTarih;
        aktarim->SetVademecumHesabi(v);
    }
    // Settings and widget texts are copied here because widgets may be used only in the window's
    // thread; the worker's lambda captures these locals and no member.
    const TConnectionConfiguration ayarlar = FAyarlar;
    const QString dosya = bedFirebirdData->text();
    const QString grup = cbStokUrunGrubu->currentText();
    const QString log = FLogDosyasi;
    struct TSonuc {
        bool Basarili = false;
        QString Mesaj;
        QString Uyari;
        QStringList Sorunlular;
    };
    auto sonuc = std::make_shared<TSonuc>();
    FBirakilan = std::make_shared<QString>();
    const auto birakilan = FBirakilan;
    FYenile->start();
    IsBaslat(
        [=] {
            TDataAktarim &a = *aktarim;
            a.SetVarsayilanUrunGrubu(grup);
            a.SetLogDosyasi(log);
            TDataAktarim::TGeriBildirim g;
            // These callbacks are called while the run works. The titles are strings and need the
            // lock, while the counts are atomic. A count and its total are stored one after the
            // other, so Yenile may briefly see a new count beside an old total; its clamping keeps
            // the bar within range.
            g.KopyaBasligi = [durum](const QString &b) { QMutexLocker l(&durum->Kilit); durum->KopyaBasligi = b; };
            g.AdimBasligi = [durum](const QString &b) { QMutexLocker l(&durum->Kilit); durum->AdimBasligi = b; };
            g.KopyaTabloGostergesi = [durum](int d, int m) { durum->KopyaTablo = d; durum->KopyaTabloToplam = m; };
            g.KopyaSatirGostergesi = [durum](qint64 d, qint64 m) { durum->KopyaSatir = d; durum->KopyaSatirToplam = m; };
            g.AdimGostergesi = [durum](int d, int m) { durum->Adim = d; durum->AdimToplam = m; };
            g.SatirGostergesi = [durum](qint64 d, qint64 m) { durum->Satir = d; durum->SatirToplam = m; };
            a.SetGeriBildirim(g);
            try {
                // The last argument receives the name of a database left behind, which stays empty
                // otherwise. It is stored without a lock because the window reads it only after
                // the thread has finished.
                TDataAktarimCalistirici::Calistir(ayarlar, dosya, a, &sonuc->Uyari,
                                                  [birakilan](const QString &aAd) { *birakilan = aAd; });
                // Reached only when Calistir returned without raising, so a stopped or failed run
                // keeps Basarili false and takes its message from the exception.
                sonuc->Basarili = true;
                sonuc->Sorunlular = a.SorunluBorcIlaclar();
            } catch (const std::exception &e) {
                sonuc->Mesaj = hataMetni(e);
            }
        },
        [this, sonuc, ayarlar] {
            FAktarim.reset();
            // Taking the name also empties the shared string, so the destructor does not drop the
            // same database a second time.
            const QString ad = FBirakilan ? std::exchange(*FBirakilan, QString()) : QString();
            if (!ad.isEmpty()) {
                // The stopped or failed run has ended for the user; its new
                // database goes meanwhile (a later run makes its own).
                QThread *t = QThread::create([ayarlar, ad] {
                    try {
                        TPgArchive::DropDatabaseIfExists(ayarlar, ad);
                    } catch (const std::exception &e) {
                        qWarning("Aktarımın yeni veritabanı silinemedi (%s): %s", qPrintable(ad), e.what());
                    }
                });
                FTemizlikler << t;
                connect(t, &QThread::finished, this, [this, t] {
                    FTemizlikler.removeOne(t);
                    t->deleteLater();
                });
                t->start();
            }
            // Shown before CalismaBitti, which closes the window after a successful run.
            if (sonuc->Basarili && !sonuc->Uyari.isEmpty())
                bildir(this, QMessageBox::Warning, QStringLiteral("Uyarı"), sonuc->Uyari);
            CalismaBitti(sonuc->Basarili, sonuc->Mesaj, sonuc->Sorunlular);
        });
}

void TFDataAktarimMain::Yenile()
{
    // A cancel that reached the server between two statements of the run
    // was lost; asked again until the run has stopped.
    if (FDurduruluyor && FAktarim)
        FAktarim->Durdur();
    const auto oran = [](QProgressBar *g, qint64 d, qint64 m) {
        // Work of unknown size (a backup's restore) shows as busy.
        if (m <= 0 && d > 0) {
            g->setRange(0, 0);
            return;
        }
        // Large counts on the bar's int range.
        const qint64 en = qMax<qint64>(m, 1);
        g->setRange(0, 1000);
        g->setValue(int(std::clamp<qint64>(d * 1000 / en, 0, 1000)));
    };
    QString kopya, adim;
    {
        // The lock is held only while the two titles are copied, so the worker does not wait for
        // the labels to be drawn.
        QMutexLocker l(&FDurum->Kilit);
        kopya = FDurum->KopyaBasligi;
        adim = FDurum->AdimBasligi;
    }
    lblFirebirdTable->setText(kopya);
    lblSQLTable->setText(adim);
    oran(pbFirebirdInfo, FDurum->KopyaSatir, FDurum->KopyaSatirToplam);
    oran(pbFirebirdTotal, FDurum->KopyaTablo, FDurum->KopyaTabloToplam);
    oran(pbSQLInfo, FDurum->Satir, FDurum->SatirToplam);
    oran(pbSQLTotal, FDurum->Adim, FDurum->AdimToplam);
}

void TFDataAktarimMain::CalismaBitti(bool aBasarili, const QString &aMesaj, const QStringList &aSorunlular)
{
    // If it stayed set, the first tick of the next run would ask that run to stop.
    FDurduruluyor = false;
    FYenile->stop();
    // One more reading after the timer has stopped brings in what the worker reported since the
    // last tick.
    Yenile();
    lblFirebirdTable->clear();
    lblSQLTable->clear();
    if (!aBasarili) {
        // The general message comes first and the particular reason below it; when the reason is
        // the general message itself, it is shown once.
        QString metin = aMesaj == TDataAktarimCalistirici::HataMesaji
            ? aMesaj
            : TDataAktarimCalistirici::HataMesaji + QStringLiteral("\r\n") + aMesaj;
        // A run that failed before its log was created has no file to point to.
        if (QFileInfo::exists(FLogDosyasi))
            metin += QStringLiteral("\r\nAyrıntılar: %1").arg(FLogDosyasi);
        bildir(this, QMessageBox::Critical, QStringLiteral("Hata"), metin);
        // Enabled only after the message has been closed. The window stays open with the same
        // file, so the run can be tried again.
        Kontrollar(true);
        return;
    }
    // The last reported counts may fall short of their totals; a successful run moves the bars to
    // their maximum anyway.
    for (QProgressBar *g : {pbFirebirdInfo, pbFirebirdTotal, pbSQLInfo, pbSQLTotal})
        g->setValue(g->maximum());
    Kontrollar(true);
    if (!aSorunlular.isEmpty()) {
        // QSaveFile writes to a temporary file, and the list appears under its own name only with
        // commit, so a half-written list is not left there.
        QSaveFile f(FSorunluDosyasi);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(TDataAktarim::SorunListesiMetni(aSorunlular));
            f.commit();
        }
        bildir(this, QMessageBox::Information, QStringLiteral("İşlem Tamamlandı."),
               QStringLiteral("Miktarlarında sorun olan ilaç listesine \"%1\" dosyasından ulaşabilirsiniz.").arg(FSorunluDosyasi));
    }
    accept();
}

void TFDataAktarimMain::closeEvent(QCloseEvent *aEvent)
{
    // Closing is allowed only while "Çıkış" is.
    if (Calisiyor() || !btnClose->isEnabled()) {
        aEvent->ignore();
        return;
    }
    QDialog::closeEvent(aEvent);
}

// "Çıkış" and the Escape key come here without passing through closeEvent first, so the same test
// is needed again.
void TFDataAktarimMain::reject()
{
    if (Calisiyor() || !btnClose->isEnabled())
        return;
    QDialog::reject();
}
