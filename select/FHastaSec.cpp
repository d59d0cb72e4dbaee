#include "select/FHastaSec.h"

#include "prescription/BorcIlacService.h"

#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "prescription/HastaService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/EntityControlMapper.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoKart.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"
#include "ui/WindowRegistry.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;

namespace {

QTableWidget *NoGrid(QTabWidget *aPages, const QString &aName, const QString &aCaption, const QString &aNoCaption,
                     int aIndex)
{
    auto *grid = new QTableWidget(0, 2, aPages);
    grid->setObjectName(aName);
    grid->setHorizontalHeaderLabels({aNoCaption, QStringLiteral("E-Reçete Tarihi")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    aPages->insertTab(aIndex, grid, aCaption);
    return grid;
}

void NoGridDoldur(QTableWidget *aGrid, const QList<QPair<QString, QString>> &aSatirlar)
{
    aGrid->setRowCount(0);
    aGrid->setRowCount(int(aSatirlar.size()));
    for (int i = 0; i < aSatirlar.size(); ++i) {
        aGrid->setItem(i, 0, new QTableWidgetItem(aSatirlar.at(i).first));
        aGrid->setItem(i, 1, new QTableWidgetItem(aSatirlar.at(i).second));
    }
}

} // namespace

QList<QPair<QString, QString>> TFHastaSec::NoListesi(const QByteArray &aBlob)
{
    QList<QPair<QString, QString>> list;
    for (const QString &line : QString::fromUtf8(aBlob).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")),
                                                              Qt::SkipEmptyParts)) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        list.append(bar < 0 ? qMakePair(QString(), line) : qMakePair(line.left(bar), line.mid(bar + 1)));
    }
    return list;
}

TFHastaSec::TFHastaSec(QWidget *aOwner)
    : TFKartSecim(aOwner, QStringLiteral("Hasta Seçimi")), hastaService(std::make_unique<THastaService>())
{
    ApplyBolumYetkisi(BolumKodu());
    KolonAramasiKullan();

    // The second row: filters and the patient's buttons.
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Kurum Adı"), cxTabSheet1()));
    FsbeKurum = new TNorvik_cxSearchButtonEdit(cxTabSheet1());
    FsbeKurum->setObjectName(QStringLiteral("sbeKurum"));
    FsbeKurum->SetProvider(std::make_shared<TKurumSearchButtonProvider>(hastaService->KurumService()));
    filters->addWidget(FsbeKurum, 1);
    FchkBorcIlaciOlanlar = new QCheckBox(QStringLiteral("Sadece Borç İlacı Olanları Getir"), cxTabSheet1());
    FchkBorcIlaciOlanlar->setObjectName(QStringLiteral("chkBorcIlaciOlanlar"));
    filters->addWidget(FchkBorcIlaciOlanlar);
    FchkBakiyesiOlanlar = new QCheckBox(QStringLiteral("Sadece Bakiyesi Olanları Getir"), cxTabSheet1());
    FchkBakiyesiOlanlar->setObjectName(QStringLiteral("chkBakiyesiOlanlar"));
    filters->addWidget(FchkBakiyesiOlanlar);
    FbtnTcKopyala = new QPushButton(QStringLiteral("TC Kopyala"), cxTabSheet1());
    FbtnTcKopyala->setObjectName(QStringLiteral("btnTcKopyala"));
    filters->addWidget(FbtnTcKopyala);
    FbtnCariDurum = new QPushButton(QStringLiteral("Cari Durum"), cxTabSheet1());
    FbtnCariDurum->setObjectName(QStringLiteral("btnCariDurum"));
    filters->addWidget(FbtnCariDurum);
    FbtnBorcIlacDurum = new QPushButton(QStringLiteral("Borç İlaç Durum"), cxTabSheet1());
    FbtnBorcIlacDurum->setObjectName(QStringLiteral("btnBorcIlacDurum"));
    filters->addWidget(FbtnBorcIlacDurum);
    filters->setContentsMargins(0, 0, 0, 0);
    AddSearchRow(filters);

    // The bottom pages beside the statement.
    FgvBorcIlac = new QTableWidget(0, 7, pcAdditionalInfoBottom());
    FgvBorcIlac->setObjectName(QStringLiteral("gvBorcIlac"));
    FgvBorcIlac->setHorizontalHeaderLabels({QStringLiteral("İşlem Tarihi"), QStringLiteral("Barkod"),
                                            QStringLiteral("Ürün Adı"), QStringLiteral("Miktar"), QStringLiteral("Fiyat"),
                                            QStringLiteral("Tutar"), QStringLiteral("Açıklama")});
    FgvBorcIlac->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FgvBorcIlac->setSelectionBehavior(QAbstractItemView::SelectRows);
    FgvBorcIlac->horizontalHeader()->setStretchLastSection(true);
    pcAdditionalInfoBottom()->insertTab(1, FgvBorcIlac, QStringLiteral("Borç İlaç"));
    FgvEReceteler = NoGrid(pcAdditionalInfoBottom(), QStringLiteral("gvEReceteler"), QStringLiteral("e-Reçeteler"),
                           QStringLiteral("E-Reçete Numarası"), 2);
    FgvTeslimTC = NoGrid(pcAdditionalInfoBottom(), QStringLiteral("gvTeslimTC"), QStringLiteral("Teslim TC"),
                         QStringLiteral("Teslim TC No"), 3);
    for (QTableWidget *grid : {FgvEReceteler, FgvTeslimTC}) {
        auto *copy = new QAction(QStringLiteral("No Kopyala"), grid);
        copy->setObjectName(QStringLiteral("btnNoKopyala"));
        grid->addAction(copy);
        connect(copy, &QAction::triggered, this, [this] { Handler([this] { NoKopyala(); }); });
    }

    reNotlar()->setReadOnly(false);
    reNotlar()->installEventFilter(this);
    connect(reNotlar(), &QPlainTextEdit::textChanged, this, [this] {
        if (AktifKart())
            FNotHastaId = AktifKart()->Id();
    });

    connect(FsbeKurum, &TNorvik_cxSearchButtonEdit::Changed, this, [this] { FiltreDegisti(); });
    connect(FsbeKurum, &QComboBox::editTextChanged, this, [this](const QString &aText) {
        if (aText.isEmpty())
            FiltreDegisti();
    });
    connect(FchkBorcIlaciOlanlar, &QCheckBox::toggled, this, [this] { FiltreDegisti(); });
    connect(FchkBakiyesiOlanlar, &QCheckBox::toggled, this, [this] { FiltreDegisti(); });
    connect(FbtnTcKopyala, &QPushButton::clicked, this, [this] { Handler([this] { KimlikKopyala(); }); });
    connect(FbtnCariDurum, &QPushButton::clicked, this, [this] { Handler([this] { CariDurum(); }); });
    connect(FbtnBorcIlacDurum, &QPushButton::clicked, this, [this] { Handler([this] { BorcIlacDurum(); }); });

    if (TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        SetMinSearchCharsCount(p->MinSearchCharsCount);
        FNotlarShow = p->NotlarShow;
    }
}

TFHastaSec::~TFHastaSec()
{
    // Closed without asking (its owner went first): the notes still go.
    if (FNotHastaId > 0) {
        try {
            NotlariKaydet();
        } catch (const std::exception &e) {
            qWarning("Hasta notları saklanamadı: %s", e.what());
        } catch (...) {
            qWarning("Hasta notları saklanamadı.");
        }
    }
    BrowseGridModel()->Close();
}

void TFHastaSec::SetMinSearchCharsCount(int aValue)
{
    FMinSearchCharsCount = std::max(1, aValue);
    edtSearchText()->setPlaceholderText(FMinSearchCharsCount > 1
                                            ? QStringLiteral("En az %1 karakter giriniz.").arg(FMinSearchCharsCount)
                                            : QString());
}

bool TFHastaSec::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == reNotlar() && aEvent->type() == QEvent::FocusOut && FNotHastaId > 0)
        Handler([this] { NotlariKaydet(); });
    return TFKartSecim::eventFilter(aWatched, aEvent);
}

void TFHastaSec::edtSearchTextPropertiesChange()
{
    if (edtSearchText()->text().size() >= FMinSearchCharsCount)
        LoadBrowseList(false);
}

void TFHastaSec::FiltreDegisti()
{
    if (!FShown)
        return;
    AramayiTemizle();
    LoadBrowseList(false);
    edtSearchText()->setFocus();
}

QString TFHastaSec::FiltreDurumu() const
{
    return QStringLiteral("%1|%2|%3")
        .arg(FsbeKurum->CurrentItemId())
        .arg(FchkBorcIlaciOlanlar->isChecked())
        .arg(FchkBakiyesiOlanlar->isChecked());
}

std::unique_ptr<kalmora::ui::IGridRowSource> TFHastaSec::BrowseKaynagi(const QString &aSearchText,
                                                                       const QString &aDurumTipi)
{
    const int kurumId = FsbeKurum->CurrentItemId();
    const TKurum *kurum = kurumId > 0 ? hastaService->KurumService().GetById(kurumId) : nullptr;
    const TBrowseSorgu sorgu = hastaService->GetBrowseListSorgusu(
        kurum, aSearchText, FIsOnlyAileReisleri, FchkBorcIlaciOlanlar->isChecked(), aDurumTipi, SearchColumn(),
        SearchType(), SeciliKolonaGoreAra(),
        FchkBakiyesiOlanlar->isChecked());
    std::unique_ptr<kalmora::ui::IGridRowSource> rows = SorguKaynagi(hastaService->ObjectManager(), sorgu);
    if (!FNotlarShow)
        return rows;
    // The notes blob as its text.
    return std::make_unique<TCalcRowSource>(
        std::move(rows), QStringList{QStringLiteral("NotlarMetni")},
        [](const QList<kalmora::ui::TGridField> &aFields, const QVariantList &aRow) {
            for (int i = 0; i < aFields.size(); ++i)
                if (aFields.at(i).FieldName.compare(QLatin1String("Notlar"), Qt::CaseInsensitive) == 0)
                    return QVariantList{TEntityControlMapper::MemoText(aRow.value(i).toByteArray())};
            return QVariantList{QString()};
        });
}

QList<TGridColumn> TFHastaSec::Sutunlar() const
{
    TGridColumn dogum = Sutun(QStringLiteral("DogumTarihi"), QStringLiteral("Doğum Tarihi"));
    return QList<TGridColumn>{Sutun(QStringLiteral("Adi"), QStringLiteral("Adı")),
                              Sutun(QStringLiteral("Soyadi"), QStringLiteral("Soyadı")),
                              Sutun(QStringLiteral("Unvani"), QStringLiteral("Ünvanı")),
                              Sutun(QStringLiteral("No"), QStringLiteral("TC.Kimlik No")),
                              Sutun(QStringLiteral("Kurum"), QStringLiteral("Kurum")), dogum}
        + BakiyeSutunlari(QStringLiteral("Bakiye Tipi"))
        + QList<TGridColumn>{Sutun(QStringLiteral("BORCBAKIYE"), QStringLiteral("Borç İlaç Bakiye"), true)}
        + (FNotlarShow ? QList<TGridColumn>{Sutun(QStringLiteral("NotlarMetni"), QStringLiteral("Notlar"))}
                       : QList<TGridColumn>{});
}

TCariBase *TFHastaSec::KartGetir(int aId)
{
    return hastaService->GetByIdRefreshed(aId);
}

QStringList TFHastaSec::BilgiBasliklari() const
{
    return {QStringLiteral("Hasta Tipi"),     QStringLiteral("Aile Reisi"),     QStringLiteral("Adres"),
            QString(),                        QStringLiteral("Cep Telefonu 1"), QStringLiteral("Cep Telefonu 2"),
            QStringLiteral("İş Telefonu"),    QStringLiteral("Ev Telefonu")};
}

QStringList TFHastaSec::BilgiDegerleri(TCariBase *aKart) const
{
    const auto *h = static_cast<THasta *>(aKart);
    static const QStringList tipler{QStringLiteral("Hepsi"), QStringLiteral("Çalışan"), QStringLiteral("Emekli"),
                                    QStringLiteral("Diğer")};
    const THasta *reis = h->AileReisi();
    return {tipler.value(int(h->HastaTipi())),
            reis ? reis->Adi() + QLatin1Char(' ') + reis->Soyadi() : QStringLiteral("Yok"),
            h->Adres1(),
            h->Adres2(),
            h->Gsm(),
            h->Gsm2(),
            h->Telefon1(),
            h->Telefon2()};
}

QString TFHastaSec::KartAdi(TCariBase *aKart) const
{
    const auto *h = static_cast<THasta *>(aKart);
    return h->Adi() + QLatin1Char(' ') + h->Soyadi();
}

QByteArray TFHastaSec::KartNotlari(TCariBase *aKart) const
{
    return static_cast<THasta *>(aKart)->Notlar();
}

QByteArray TFHastaSec::KartFotografi(TCariBase *aKart) const
{
    return static_cast<THasta *>(aKart)->Fotograf();
}

int TFHastaSec::NullImageKind() const
{
    return ikHasta;
}

QString TFHastaSec::SilmeMetni(TCariBase *aKart) const
{
    return QStringLiteral("[") + KartAdi(aKart) + QStringLiteral("] Adlı Hasta Silinecektir! Onaylıyormusunuz?");
}

void TFHastaSec::KartSil(TCariBase *aKart)
{
    if (FNotHastaId == aKart->Id())
        FNotHastaId = 0;
    hastaService->Delete(static_cast<THasta *>(aKart));
}

QString TFHastaSec::TumuAktifMetni() const
{
    return QStringLiteral("Tüm Hasta kartlarınız Aktif yapılacaktır.\r\n\r\nDevam etmek istiyor musunuz?");
}

void TFHastaSec::TumunuAktifYap()
{
    hastaService->SetAllActive();
}

kalmora::orm::ObjectManager &TFHastaSec::EkstreManager() const
{
    return hastaService->ObjectManager();
}

bool TFHastaSec::NotlariKaydet()
{
    if (FNotHastaId <= 0)
        return true;
    const int id = FNotHastaId;
    THasta *hasta = hastaService->GetByIdRefreshed(id);
    if (!hasta) {
        // Deleted meanwhile: nothing left to write the notes to.
        FNotHastaId = 0;
        return true;
    }
    hasta->SetNotlar(TEntityControlMapper::MemoBlob(reNotlar()->toPlainText()));
    hastaService->Save(hasta);
    FNotHastaId = 0;
    ++FNotKayitSayisi;
    return true;
}

void TFHastaSec::AktifKartBirakilacak()
{
    // Raises when the save fails: the focused patient and its typed notes stay.
    NotlariKaydet();
}

void TFHastaSec::AltSayfayiDoldur()
{
    const int page = pcAdditionalInfoBottom()->currentIndex();
    if (page == 0) {
        TFKartSecim::AltSayfayiDoldur();
        return;
    }
    auto *hasta = static_cast<THasta *>(AktifKart());
    QWidget *sayfa = pcAdditionalInfoBottom()->currentWidget();
    if (sayfa == FgvBorcIlac)
        BorcIlaclariDoldur(hasta);
    else if (sayfa == FgvEReceteler)
        NoGridDoldur(FgvEReceteler, hasta ? NoListesi(hasta->EReceteNo()) : QList<QPair<QString, QString>>());
    else if (sayfa == FgvTeslimTC)
        NoGridDoldur(FgvTeslimTC, hasta ? NoListesi(hasta->TeslimTc()) : QList<QPair<QString, QString>>());
}

void TFHastaSec::BorcIlaclariDoldur(THasta *aHasta)
{
    FgvBorcIlac->setRowCount(0);
    if (!aHasta)
        return;
    // The owed-drug document read on a manager of its own each time.
    TBorcIlacService borclar;
    const TBorcIlac *fis = borclar.GetBorcIlacByHasta(aHasta->Id());
    if (!fis)
        return;
    borclar.Load(fis->Id());
    const QLocale tr(QLocale::Turkish);
    for (const auto &dto : borclar.GetStokHareketleri()) {
        const int r = FgvBorcIlac->rowCount();
        FgvBorcIlac->insertRow(r);
        const QStringList degerler{dto->IslemTarihi.toString(QStringLiteral("dd.MM.yyyy")), dto->Barkod, dto->UrunAdi,
                                   tr.toString(dto->Miktar, 'f', 0), tr.toString(dto->BrutFiyat, 'f', 2),
                                   tr.toString(dto->Tutar, 'f', 2), dto->Aciklama};
        for (int c = 0; c < degerler.size(); ++c)
            FgvBorcIlac->setItem(r, c, new QTableWidgetItem(degerler.at(c)));
    }
}

bool TFHastaSec::FormCloseQuery()
{
    try {
        return NotlariKaydet();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
        // Shown once: the text stays in the editor, the next close goes through.
        FNotHastaId = 0;
        return false;
    }
}

void TFHastaSec::btnCloseClick()
{
    if (FormCloseQuery())
        TFKartSecim::btnCloseClick();
}

void TFHastaSec::btnSelectClick()
{
    if (FormCloseQuery())
        TFKartSecim::btnSelectClick();
}

void TFHastaSec::NoKopyala()
{
    QTableWidget *grid = pcAdditionalInfoBottom()->currentWidget() == FgvEReceteler ? FgvEReceteler : FgvTeslimTC;
    const QTableWidgetItem *item = grid->currentRow() >= 0 ? grid->item(grid->currentRow(), 0) : nullptr;
    if (item && !item->text().isEmpty())
        QGuiApplication::clipboard()->setText(item->text());
}

void TFHastaSec::KimlikKopyala()
{
    if (FocusedId() > 0)
        QGuiApplication::clipboard()->setText(OdakDegeri(QStringLiteral("No")).toString());
}

void TFHastaSec::CariDurum()
{
    const int id = FocusedId();
    if (id <= 0)
        return;
    const QString window = QStringLiteral("TFCariHareketIslemleri");
    if (!TWindowRegistry::Instance().IsRegistered(window)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(window));
        return;
    }
    TFRepoHareket::Execute(window, this, 0, false, false, {{QStringLiteral("InitialCariId"), id}});
}

void TFHastaSec::BorcIlacDurum()
{
    const int id = FocusedId();
    if (id <= 0)
        return;
    const QString window = QStringLiteral("TFBorcIlac");
    if (!TWindowRegistry::Instance().IsRegistered(window)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(window));
        return;
    }
    TFRepoHareket::Execute(window, nullptr, 0, false, false, {{QStringLiteral("HastaID"), id}}, fskModal);
}

void TFHastaSec::popOzelPopup()
{
    const int id = FocusedId();
    bool ok = false;
    int kurumId = OdakDegeri(QStringLiteral("KurumId")).toInt(&ok);
    if (!ok || id < 1 || kurumId < 1)
        kurumId = -1;
    TBStringList &context = GlobalContextList();
    if (id >= 1) {
        context.SetValue(QStringLiteral("HastaTCNo"), OdakDegeri(QStringLiteral("No")).toString());
        context.SetValue(QStringLiteral("HastaIsmi"), OdakDegeri(QStringLiteral("Adi")).toString() + QLatin1Char(' ')
                                                          + OdakDegeri(QStringLiteral("Soyadi")).toString());
    }
    const QString hasta = QString::number(id >= 1 ? id : -1);
    context.SetValue(QStringLiteral("ActiveHastaID"), hasta);
    context.SetValue(QStringLiteral("ActiveKurumID"), QString::number(kurumId));
    context.SetValue(QStringLiteral("ActiveCariID"), hasta);
    context.SetValue(QStringLiteral("ActiveCariGrup"), QString::number(int(cgHasta)));
}
