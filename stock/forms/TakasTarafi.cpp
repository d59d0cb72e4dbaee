/*
 * Shows one side of a swap, received or given, as a grid of lines above a grid of the focused
 * line's serials. Goster copies the records in, marks are kept as a set of TransientIds apart from
 * the grid's selection, and a focus change reloads the serials from the service. A window makes
 * the grids editable by handing in callbacks; typed rows then pass through two row sources that
 * call them before the rows in memory change, while wishes such as a new line leave as signals.
 * The remaining code joins two sides: splitter, totals and the İTS notification of the chosen
 * lines.
 */
#include "stock/forms/TakasTarafi.h"

#include "common/ToolsNumbers.h"
#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Cari.h"
#include "data/Takas.h"
#include "stock/StokFisService.h"
#include "stock/TakasService.h"
#include "stock/forms/FRepoStokHareket.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>

#include <QGridLayout>
#include <QHeaderView>
#include <QScopeGuard>
#include <QItemSelectionModel>
#include <QLocale>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// Positions of the line columns. SatirAlanlari, the captions in the constructor and the rows built
// in Goster follow the same order, so a column added in one of them has to be added in all, at the
// same place.
enum {
    sTransientId, sIsSelected, sIslemTarihi, sBarkod, sUrunAdi, sMiktar, sMalFazlasi, sFiyat, sTutar, sStokId,
    sSeriBarkod, sSeriNo, sPartiNo, sMiadTarihi, sKdvOrani
};
// Positions of the serial columns, shared in the same way by SeriAlanlari, the serial captions in
// the constructor and the rows built in SerileriYenile.
enum { mTransientId, mId, mBarkod, mSeriNo, mMiadTarihi, mPartiNo, mIts, mUts };

const QStringList &SatirAlanlari()
{
    // Built once and handed out by reference. Its length also drives the column loop of the
    // constructor, so the captions there need as many entries, blanks included.
    static const QStringList alanlar{QStringLiteral("TransientId"), QStringLiteral("IsSelected"),
                                     QStringLiteral("IslemTarihi"),
                                     QStringLiteral("Barkod"),      QStringLiteral("UrunAdi"),
                                     QStringLiteral("Miktar"),      QStringLiteral("MalFazlasi"),
                                     QStringLiteral("Fiyat"),       QStringLiteral("Tutar"),
                                     QStringLiteral("StokId"),      QStringLiteral("SeriBarkod"),
                                     QStringLiteral("SeriNo"),      QStringLiteral("PartiNo"),
                                     QStringLiteral("MiadTarihi"),  QStringLiteral("KdvOrani")};
    return alanlar;
}

const QStringList &SeriAlanlari()
{
    static const QStringList alanlar{QStringLiteral("TransientId"), QStringLiteral("Id"),
                                     QStringLiteral("Barkod"),      QStringLiteral("SeriNo"),
                                     QStringLiteral("MiadTarihi"),  QStringLiteral("PartiNo"),
                                     QStringLiteral("ItsBildirim"), QStringLiteral("UtsBildirim")};
    return alanlar;
}

// The serial rows of one line, written through the window's callbacks.
class TSeriKaynagi : public kalmora::ui::TMemoryRowSource {
public:
    // aSatir stays the same for the life of the source: SerileriYenile opens a new one for the
    // focused line, so the callbacks get the id of the line whose serials were loaded.
    TSeriKaynagi(QList<QVariantList> aRows, QString aSatir, TTakasTarafi::TSeriIslemi aKaydet,
                 TTakasTarafi::TSeriIslemi aSil)
        : TMemoryRowSource(Alanlar(), std::move(aRows)), FSatir(std::move(aSatir)), FKaydet(std::move(aKaydet)),
          FSil(std::move(aSil))
    {
    }
    static QList<kalmora::ui::TGridField> Alanlar()
    {
        QList<kalmora::ui::TGridField> f = TMemoryRowSource::FieldsNamed(SeriAlanlari(), true);
        // Only these four fields are opened for typing; the ids and the notification states stay
        // as they were loaded.
        for (const int i : {mBarkod, mSeriNo, mMiadTarihi, mPartiNo})
            f[i].ReadOnly = false;
        return f;
    }
    // value() answers a missing position with an empty variant, so a row with too few values gives
    // empty texts and Id 0 instead of an access beyond the list.
    static TTakasTarafi::TSeriSatiri Satir(const QString &aSatir, const QVariantList &aValues)
    {
        TTakasTarafi::TSeriSatiri s;
        s.SatirTransientId = aSatir;
        s.TransientId = aValues.value(mTransientId).toString();
        s.Id = aValues.value(mId).toInt();
        s.Barkod = aValues.value(mBarkod).toString().trimmed();
        s.SeriNo = aValues.value(mSeriNo).toString().trimmed();
        s.PartiNo = aValues.value(mPartiNo).toString().trimmed();
        s.MiadTarihi = aValues.value(mMiadTarihi).toDateTime();
        return s;
    }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        // The callback runs first: when it throws, the row in memory keeps its old values.
        FKaydet(Satir(FSatir, aValues));
        return TMemoryRowSource::Post(aRow, aValues);
    }
    void Delete(int aRow) override
    {
        // The record is built while the row still exists, and a deletion that FSil refuses by
        // throwing leaves the row in the grid.
        FSil(Satir(FSatir, FRows.value(aRow)));
        TMemoryRowSource::Delete(aRow);
    }

private:
    QString FSatir;
    TTakasTarafi::TSeriIslemi FKaydet, FSil;
};

// The lines of a side typed in the entry window: a posted line without a
// product has its barcode resolved (the line is filled, or written as a
// scanned pack, or dropped); one with a product is written.
class TSatirKaynagi : public kalmora::ui::TMemoryRowSource {
public:
    // aSahip is the side itself. It is needed as the receiver of a barcode's answer, which arrives
    // only after Post has ended.
    TSatirKaynagi(QList<QVariantList> aRows, TStokHareketTipi aYon, TTakasTarafi::TSatirIslemi aKaydet,
                  TTakasTarafi::TBarkodIslemi aBarkod, QObject *aSahip)
        : TMemoryRowSource(Alanlar(), std::move(aRows)), FYon(aYon), FKaydet(std::move(aKaydet)),
          FBarkod(std::move(aBarkod)), FSahip(aSahip)
    {
    }
    static QList<kalmora::ui::TGridField> Alanlar()
    {
        QList<kalmora::ui::TGridField> f = TMemoryRowSource::FieldsNamed(SatirAlanlari(), true);
        for (const int i : {sBarkod, sMiktar, sMalFazlasi, sFiyat})
            f[i].ReadOnly = false;
        return f;
    }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        // The values of the hidden columns (product, serial, lot, expiry, VAT rate) travel with
        // the row: SatiriDoldur puts them in, and here they reach the record without being typed.
        // The price column goes into BrutFiyat.
        TStokHareketiDto d;
        d.TransientId = aValues.value(sTransientId).toString();
        d.IslemTarihi = aValues.value(sIslemTarihi).toDateTime();
        d.Barkod = aValues.value(sBarkod).toString().trimmed();
        d.Miktar = aValues.value(sMiktar).toDouble();
        d.MalFazlasi = aValues.value(sMalFazlasi).toDouble();
        d.BrutFiyat = aValues.value(sFiyat).toDouble();
        d.StokId = aValues.value(sStokId).toInt();
        d.SeriBarkod = aValues.value(sSeriBarkod).toString();
        d.SeriNo = aValues.value(sSeriNo).toString();
        d.PartiNo = aValues.value(sPartiNo).toString();
        d.MiadTarihi = aValues.value(sMiadTarihi).toDateTime();
        d.KdvOrani = aValues.value(sKdvOrani).toDouble();
        d.HareketTipi = FYon;
        // Neither a product nor an id means a new line whose barcode is not resolved yet. An empty
        // barcode is not looked up and counts as result 0.
        if (d.StokId <= 0 && d.TransientId.isEmpty()) {
            const int sonuc = d.Barkod.isEmpty() ? 0 : FBarkod(d.Barkod, d);
            // The row stays for the user (filled) or goes; either way nothing is posted now.
            QMetaObject::invokeMethod(
                FSahip,
                [sahip = FSahip, sonuc, d] {
                    // The queued call is bound to the side, so it is dropped if the side is
                    // destroyed before it runs. The record is captured by value, because d ends
                    // with this Post.
                    if (auto *t = qobject_cast<TTakasTarafi *>(sahip))
                        t->SatiriDoldur(sonuc, d);
                },
                Qt::QueuedConnection);
            // Stops the posting under way. The answer was queued and not applied directly, so the
            // model is not changed from inside its own Post.
            throw EAbort();
        }
        // Id, name and total are read from d after the save. With its TransientId in the row, the
        // next post counts as one of a stored line and never takes the barcode branch again. A
        // name missing in d leaves the one already in the row.
        FKaydet(d);
        QVariantList r = aValues;
        r[sTransientId] = d.TransientId;
        r[sUrunAdi] = d.UrunAdi.isEmpty() ? aValues.value(sUrunAdi) : QVariant(d.UrunAdi);
        r[sTutar] = d.Tutar;
        FRows[aRow] = r;
        return r;
    }

private:
    TStokHareketTipi FYon;
    TTakasTarafi::TSatirIslemi FKaydet;
    TTakasTarafi::TBarkodIslemi FBarkod;
    QObject *FSahip;
};

} // namespace

// aYon does more than choose the object names: it also becomes the HareketTipi of the lines typed
// on this side. Both grids start read only and are opened later by DuzenlemeyiAc,
// SatirDuzenlemeyiAc and SeriDuzenlemeyiAc, each on its own.
TTakasTarafi::TTakasTarafi(const QString &aBaslik, TStokHareketTipi aYon, QWidget *aParent)
    : QWidget(aParent), FYon(aYon)
{
    const bool giris = aYon == shrtGiris;
    // The names differ per side, so that both halves can be told apart by object name within one
    // window.
    setObjectName(giris ? QStringLiteral("pnlAlinan") : QStringLiteral("pnlVerilen"));
    auto *baslik = new QLabel(aBaslik, this);
    baslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont kalin = baslik->font();
    kalin.setBold(true);
    baslik->setFont(kalin);

    FSatirlar = new TNorvik_cxGrid(this);
    FSatirlar->setObjectName(giris ? QStringLiteral("GirisGridView") : QStringLiteral("CikisGridView"));
    FSatirModeli = new TGridModel(this);
    // "*": a click on its header marks every line, or none.
    const QStringList basliklar{QString(),           QStringLiteral("*"), QStringLiteral("İşlem Tarihi"), QStringLiteral("Barkod"),
                                QStringLiteral("Ürün Adı"), QStringLiteral("Miktar"), QStringLiteral("M.Faz."),
                                QStringLiteral("Fiyat"),    QStringLiteral("Tutar"),  QString(),
                                QString(),                  QString(),                QString(),
                                QString(),                  QString()};
    for (int i = 0; i < SatirAlanlari().size(); ++i) {
        TGridColumn c = TGridColumn::Of(SatirAlanlari().at(i), basliklar.at(i));
        c.ReadOnly = true;
        // A blank caption hides the column: TransientId, StokId, the serial data and the VAT rate
        // are carried in the row without being seen.
        c.Visible = !basliklar.at(i).isEmpty();
        if (i == sMiktar || i == sMalFazlasi)
            c.DisplayFormat = QStringLiteral(",0");
        if (i == sFiyat || i == sTutar)
            c.DisplayFormat = QStringLiteral(",0.00 ₺");
        if (i == sIslemTarihi)
            c.DisplayFormat = QStringLiteral("dd.MM.yyyy");
        FSatirModeli->Columns() << c;
    }
    FSatirlar->SetDataSource(FSatirModeli);
    kalmora::ui::TDevExpressGridProperties::Prepare(FSatirlar, false, false, false, false, false, false, false, true);
    // A mark is a selected row: moving through the lines keeps the marks.
    FSatirlar->setSelectionMode(QAbstractItemView::MultiSelection);
    FSatirlar->SetDataOptions(false, false, false, false);

    FSeriler = new TSeriGrid(this);
    FSeriler->setObjectName(giris ? QStringLiteral("GirisSeriGridView") : QStringLiteral("CikisSeriGridView"));
    FSeriModeli = new TSeriGridModel(this);
    const QStringList seriBasliklar{QString(), QString(), QStringLiteral("Barkod"), QStringLiteral("Seri No"),
                                    QStringLiteral("Miad Tarihi"), QStringLiteral("Parti No"), QString(), QString()};
    for (int i = 0; i < SeriAlanlari().size(); ++i) {
        TGridColumn c = TGridColumn::Of(SeriAlanlari().at(i), seriBasliklar.at(i));
        c.ReadOnly = true;
        c.Visible = !seriBasliklar.at(i).isEmpty();
        if (i == mMiadTarihi)
            c.DisplayFormat = QStringLiteral("dd.MM.yyyy");
        FSeriModeli->Columns() << c;
    }
    FSeriler->SetDataSource(FSeriModeli);
    kalmora::ui::TDevExpressGridProperties::Prepare(FSeriler);
    FSeriler->SetDataOptions(false, false, false, false);

    auto *seriPanel = new QWidget(this);
    FSeriBar = new QToolBar(seriPanel);
    FSeriBar->setObjectName(giris ? QStringLiteral("barGirisSeri") : QStringLiteral("barCikisSeri"));
    FSeriBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *seriLayout = new QVBoxLayout(seriPanel);
    seriLayout->setContentsMargins(0, 0, 0, 0);
    seriLayout->addWidget(FSeriBar);
    seriLayout->addWidget(FSeriler, 1);

    auto *ayirac = new QSplitter(Qt::Vertical, this);
    ayirac->setObjectName(giris ? QStringLiteral("splGiris") : QStringLiteral("splCikis"));
    ayirac->setChildrenCollapsible(false);
    ayirac->addWidget(FSatirlar);
    ayirac->addWidget(seriPanel);
    ayirac->setStretchFactor(0, 3);
    ayirac->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(baslik);
    layout->addWidget(ayirac, 1);

    // The order matters: the marks are laid over whatever selection the move left, then the
    // serials of the new line are loaded, and only then are listeners told, so that they find both
    // up to date.
    connect(FSatirlar, &TNorvik_cxGrid::FocusedRowChanged, this, [this] {
        IsaretleriUygula();
        SerileriYenile();
        emit OdakDegisti();
    });
    FSatirlar->installEventFilter(this);
    connect(FSatirlar->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int aSutun) {
        if (aSutun == sIsSelected)
            BasliktanIsaretle();
    });
    // Opens both models on empty sources. Nobody can be connected to the side's signals yet, so
    // those sent from here go unheard.
    Bosalt();
}

void TTakasTarafi::BasliktanIsaretle()
{
    // Nothing is marked while a row is being typed. Otherwise the first line decides for all: if
    // it is marked, the click clears every mark, even when it was the only one; if not, all lines
    // are marked.
    if (FSatirModeli->rowCount() == 0 || FSatirModeli->IsEditing())
        return;
    // Every line takes the opposite of the first line's mark.
    TumunuIsaretle(!FIsaretler.contains(FSatirModeli->Value(0, sTransientId).toString()));
}

void TTakasTarafi::BarkodSutunu(bool aYeniSatir)
{
    FSatirModeli->Columns()[sBarkod].ReadOnly = !aYeniSatir;
}

// Can be set before or after serial editing is opened, since SeriLotSutunlari combines this flag
// with FSeriDuzenlenebilir and also runs at each reload of the serials.
void TTakasTarafi::SetSeriLotSaltOkunur(bool aValue)
{
    FSeriLotSaltOkunur = aValue;
    SeriLotSutunlari();
}

void TTakasTarafi::SeriLotSutunlari()
{
    // A device under device tracking takes its serials and lots from the
    // lot windows, not typed.
    for (const int i : {mSeriNo, mPartiNo}) {
        kalmora::ui::TGridColumn &c = FSeriModeli->Columns()[i];
        // Two reasons close the cells, but only device tracking takes the focus away: in a side
        // that merely displays, serial and lot can still be entered with the cursor.
        c.ReadOnly = FSeriLotSaltOkunur || !FSeriDuzenlenebilir;
        c.Focusable = !FSeriLotSaltOkunur;
    }
}

TTakasTarafi::~TTakasTarafi()
{
    // The grids sit inside the splitter while the models are direct children of the side, so the
    // models may be deleted first. Detaching keeps a grid from reaching for a model that is gone.
    FSatirlar->SetDataSource(nullptr);
    FSeriler->SetDataSource(nullptr);
}

void TTakasTarafi::DuzenlemeyiAc()
{
    // The field doubles as the sign that the side is open for changes: a second call does nothing,
    // and eventFilter passes Delete on as a wish only when it exists.
    if (FedtBarkod)
        return;
    FedtBarkod = new QLineEdit(this);
    FedtBarkod->setObjectName(QStringLiteral("edtBarkod"));
    FedtBarkod->setPlaceholderText(QStringLiteral("Barkod"));
    // Position 1 lies between the title and the splitter. The cast relies on the vertical layout
    // set in the constructor.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, FedtBarkod);
    // The one reader of scan fields keeps the group separator.
    auto *okuyucu = kalmora::ui::TKarekodOkuyucu::Bagla(FedtBarkod, false);
    connect(okuyucu, &kalmora::ui::TKarekodOkuyucu::Okundu, this, [this](const TKarekod &aKod) {
        // Emptied before the signal, so the next scan is not appended to this one while a slot is
        // still busy. The focus returns afterwards, ready for the next pack.
        FedtBarkod->clear();
        emit KodOkundu(aKod);
        FedtBarkod->setFocus();
    });
}

bool TTakasTarafi::eventFilter(QObject *aObject, QEvent *aEvent)
{
    // Keys of the serial grid arrive here only after SeriDuzenlemeyiAc has installed the filter.
    if (aObject == FSeriler && aEvent->type() == QEvent::KeyPress && FSeriKaydet) {
        const auto *key = static_cast<QKeyEvent *>(aEvent);
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            emit YeniSeriIstendi();
            return true;
        }
    }
    if (aObject == FSatirlar && aEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(aEvent);
        const QModelIndex current = FSatirlar->currentIndex();
        // Insert stands before the test for editing, so the window hears of it even while a row is
        // typed; YeniSatir does nothing in that state.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier && FSatirKaydet) {
            emit YeniSatirIstendi();
            return true;
        }
        // From here on the keys belong to the row being typed: Space and Delete must reach the
        // cell and not mark or remove the line.
        if (FSatirModeli->IsEditing())
            return QWidget::eventFilter(aObject, aEvent);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && current.isValid()) {
            const QString id = FSatirModeli->Value(current.row(), sTransientId).toString();
            // remove answers false when the id was not marked, so this pair toggles: a marked line
            // loses its mark, an unmarked one gets it.
            if (!FIsaretler.remove(id))
                FIsaretler.insert(id);
            IsaretleriUygula();
            emit SecimDegisti();
            return true;
        }
        if (key->key() == Qt::Key_Delete && current.isValid() && FedtBarkod) {
            emit SilIstendi();
            return true;
        }
    }
    return QWidget::eventFilter(aObject, aEvent);
}

TGridModel *TTakasTarafi::SeriModeli() const
{
    return FSeriModeli;
}

void TTakasTarafi::SetFiyatBasligi(const QString &aBaslik)
{
    FSatirModeli->Columns()[sFiyat].Caption = aBaslik;
    // Writing to Columns() tells the view nothing; this signal makes the header read the new
    // caption.
    FSatirModeli->headerDataChanged(Qt::Horizontal, sFiyat, sFiyat);
}

// Gives the caller copies of its own. Their IsSelected follows the marks of this moment, not the
// state the records came with, and FKayitlar itself is left unchanged.
TOwningList<TStokHareketiDto> TTakasTarafi::GosterilenKayitlar() const
{
    const QStringList secili = SeciliTransientIdler();
    TOwningList<TStokHareketiDto> l;
    for (const auto &k : FKayitlar) {
        auto kopya = std::make_unique<TStokHareketiDto>(*k);
        kopya->IsSelected = secili.contains(k->TransientId);
        l.push_back(std::move(kopya));
    }
    return l;
}

void TTakasTarafi::Goster(const TOwningList<TStokHareketiDto> &aKayitlar, const QString &aOdak)
{
    // Emptied before copying, so aKayitlar must not be FKayitlar itself.
    FKayitlar.clear();
    for (const auto &k : aKayitlar)
        FKayitlar.push_back(std::make_unique<TStokHareketiDto>(*k));
    QList<QVariantList> rows;
    rows.reserve(qsizetype(aKayitlar.size()));
    // The mark column stays empty because a mark is shown as a selected row, and the serial
    // columns because they serve only a line being typed. FBrutFiyat decides which of the two
    // prices the column shows.
    for (const auto &k : aKayitlar)
        rows << QVariantList{k->TransientId, QVariant(), k->IslemTarihi, k->Barkod,  k->UrunAdi, k->Miktar,
                             k->MalFazlasi,  FBrutFiyat ? k->BrutFiyat : k->Fiyat,       k->Tutar,   k->StokId,
                             QString(),      QString(),  QString(), QDateTime(), k->KdvOrani};
    // The save callback decides the kind of source: with it the rows can be posted, without it
    // they are fixed. The callbacks are copied, as the next Goster needs them again.
    if (FSatirKaydet)
        FSatirModeli->Open(std::make_unique<TSatirKaynagi>(std::move(rows), FYon, FSatirKaydet, FBarkodCozumle, this));
    else
        FSatirModeli->Open(std::make_unique<kalmora::ui::TFixedRowSource>(SatirAlanlari(), std::move(rows)));
    // The first line takes the focus unless aOdak is found; an id that no longer exists also ends
    // at the first line, and an empty list gives -1.
    int odak = FSatirModeli->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < FSatirModeli->rowCount() && !aOdak.isEmpty(); ++r)
        if (FSatirModeli->Value(r, sTransientId).toString() == aOdak)
            odak = r;
    // The marks are the records' own, whatever the grid did on reset.
    FIsaretler.clear();
    for (const auto &k : aKayitlar)
        if (k->IsSelected)
            FIsaretler.insert(k->TransientId);
    if (QItemSelectionModel *secim = FSatirlar->selectionModel()) {
        // Keeps the focus handler from running in the middle of the rebuild; its steps follow once
        // below, after the marks are in place.
        const QSignalBlocker engel(secim);
        // A stored line of the entry window is edited from its quantity.
        if (odak >= 0)
            secim->setCurrentIndex(FSatirModeli->index(odak, FSatirKaydet ? sMiktar : sBarkod),
                                   QItemSelectionModel::NoUpdate);
    }
    IsaretleriUygula();
    emit SecimDegisti();
    SerileriYenile();
    emit OdakDegisti();
}

void TTakasTarafi::Bosalt()
{
    Goster(TOwningList<TStokHareketiDto>{});
}

// Brings the grid's selection in line with FIsaretler. The set is the truth and the selection only
// its picture, so this can be repeated at will, whatever a click or a reset did to the selected
// rows.
void TTakasTarafi::IsaretleriUygula()
{
    QItemSelectionModel *secim = FSatirlar->selectionModel();
    if (!secim)
        return;
    {
        const QSignalBlocker engel(secim);
        secim->clearSelection();
        for (int r = 0; r < FSatirModeli->rowCount(); ++r)
            if (FIsaretler.contains(FSatirModeli->Value(r, sTransientId).toString()))
                secim->select(FSatirModeli->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // With its signals blocked the selection model did not tell the view, so the repaint is asked
    // for by hand.
    FSatirlar->viewport()->update();
}

void TTakasTarafi::TumunuIsaretle(bool aIsaretli)
{
    FIsaretler.clear();
    if (aIsaretli)
        for (int r = 0; r < FSatirModeli->rowCount(); ++r)
            FIsaretler.insert(FSatirModeli->Value(r, sTransientId).toString());
    // A line still being typed has no id. The empty text must not stay in the set, or it would
    // count as a mark for any such row.
    FIsaretler.remove(QString());
    IsaretleriUygula();
    emit SecimDegisti();
}

QString TTakasTarafi::OdakliTransientId() const
{
    const int row = FSatirlar->currentIndex().row();
    // Without a focused cell the row is -1. Callers take the empty answer as no line; a new line
    // without an id gives the same answer.
    if (row < 0 || row >= FSatirModeli->rowCount())
        return {};
    return FSatirModeli->Value(row, sTransientId).toString();
}

// Walks the grid and not the set, so the ids come in the order shown, and a mark whose line is
// gone is left out.
QStringList TTakasTarafi::SeciliTransientIdler() const
{
    QStringList ids;
    for (int r = 0; r < FSatirModeli->rowCount(); ++r) {
        const QString id = FSatirModeli->Value(r, sTransientId).toString();
        if (FIsaretler.contains(id))
            ids << id;
    }
    return ids;
}

// Quantities 2, 5 and 3 with the first and last line marked give 5, or 10 without the limit to
// marks. A cell without a number counts as 0.
double TTakasTarafi::Topla(int aSutun, bool aSadeceSecili) const
{
    double toplam = 0;
    for (int r = 0; r < FSatirModeli->rowCount(); ++r)
        if (!aSadeceSecili || FIsaretler.contains(FSatirModeli->Value(r, sTransientId).toString()))
            toplam += FSatirModeli->Value(r, aSutun).toDouble();
    return toplam;
}

double TTakasTarafi::ToplamMiktar(bool aSadeceSecili) const
{
    // Only sMiktar is added; the quantity in sMalFazlasi stays out, while YeniSeri counts both.
    return Topla(sMiktar, aSadeceSecili);
}

double TTakasTarafi::ToplamTutar(bool aSadeceSecili) const
{
    return Topla(sTutar, aSadeceSecili);
}

void TTakasTarafi::SerileriYenile()
{
    QList<QVariantList> rows;
    const QString satir = OdakliTransientId();
    // Without a service or a focused line with an id the list opens empty and does not keep the
    // serials of the line before.
    if (FService && !satir.isEmpty())
        for (const auto &d : FService->GetSeriMiadHareketleri(satir))
            rows << QVariantList{d->TransientId, d->Id,      d->Barkod,      d->SeriNo,
                                 d->MiadTarihi,  d->PartiNo, d->ITSBildirim, d->UTSBildirim};
    // Serials hang on the id of their line, so typing needs both the callback and an id.
    // SeriLotSutunlari reads this flag and therefore runs last.
    FSeriDuzenlenebilir = FSeriKaydet && !satir.isEmpty();
    if (FSeriDuzenlenebilir)
        FSeriModeli->Open(std::make_unique<TSeriKaynagi>(std::move(rows), satir, FSeriKaydet, FSeriSil));
    else
        FSeriModeli->Open(std::make_unique<kalmora::ui::TFixedRowSource>(SeriAlanlari(), std::move(rows)));
    SeriLotSutunlari();
}

// Prepares columns and callbacks but does not reopen the rows: lines already shown keep their
// source until the next Goster, which then picks the editable one.
void TTakasTarafi::SatirDuzenlemeyiAc(TSatirIslemi aKaydet, TBarkodIslemi aBarkod)
{
    FSatirKaydet = std::move(aKaydet);
    FBarkodCozumle = std::move(aBarkod);
    for (const int i : {sBarkod, sMiktar, sMalFazlasi, sFiyat})
        FSatirModeli->Columns()[i].ReadOnly = false;
    FSatirlar->SetDataOptions(false, true, false, false);
    // The barcode is typed only into a new line; a stored line keeps its product.
    BarkodSutunu(false);
    connect(FSatirModeli, &TGridModel::StateChanged, this,
            [this](kalmora::ui::TDataSetState aState) { BarkodSutunu(aState == kalmora::ui::TDataSetState::dsInsert); });
    // F4 in the barcode cell of a line being typed: the product list.
    if (auto *p = kalmora::ui::TDevExpressGridProperties::GetGridProperties(FSatirlar))
        p->OnEditKeyDown = [this](QKeyEvent *aEvent) {
            // Only a new line lets its barcode be typed, so F4 in another cell or on a stored line
            // is left to the grid.
            if (aEvent->key() != Qt::Key_F4 || FSatirlar->currentIndex().column() != sBarkod ||
                FSatirModeli->State() != kalmora::ui::TDataSetState::dsInsert)
                return;
            // The grid hands the cell its F4 once more: one list.
            if (std::exchange(FUrunListesi, true))
                return;
            // The first F4 finds FUrunListesi false and sets it; the repeated one finds it true
            // and stops above. The call is queued, so the list opens after the key event has
            // ended.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Resets the flag also when a slot throws; otherwise F4 would stay without
                    // effect from then on.
                    const auto sifirla = qScopeGuard([this] { FUrunListesi = false; });
                    emit UrunListesiIstendi();
                },
                Qt::QueuedConnection);
        };
}

void TTakasTarafi::YeniSatir()
{
    if (!FSatirKaydet || FSatirModeli->IsEditing())
        return;
    FSatirlar->setFocus();
    const int row = FSatirModeli->Append();
    if (row < 0)
        return;
    // NoUpdate moves the focus without touching the selection, because selected rows stand for
    // marks.
    FSatirlar->selectionModel()->setCurrentIndex(FSatirModeli->index(row, sBarkod), QItemSelectionModel::NoUpdate);
    // Starting values of a new line: now, one piece, nothing extra, price 0. Quantity and price
    // are replaced once the barcode is resolved.
    FSatirModeli->SetValue(sIslemTarihi, QDateTime::currentDateTime());
    FSatirModeli->SetValue(sMiktar, 1);
    FSatirModeli->SetValue(sMalFazlasi, 0);
    FSatirModeli->SetValue(sFiyat, 0);
    // The new line has no id and so cannot own serials yet. The empty fixed source takes away
    // those of the line before, and the cleared flag closes the serial and lot cells.
    FSeriModeli->Open(std::make_unique<kalmora::ui::TFixedRowSource>(SeriAlanlari(), QList<QVariantList>{}));
    FSeriDuzenlenebilir = false;
    SeriLotSutunlari();
}

void TTakasTarafi::SatiriDoldur(int aSonuc, const TStokHareketiDto &aSatir)
{
    // Runs later than the Post that queued it. If the row has been cancelled in the meantime,
    // there is nothing to fill.
    if (!FSatirModeli->IsEditing())
        return;
    // Result 1 fills the row and leaves it in editing. Any other result drops it; 0 also puts the
    // cursor back into the barcode column. The max keeps the row at 0 when no line is current
    // after the cancel.
    if (aSonuc != 1) {
        FSatirModeli->Cancel();
        if (aSonuc == 0)
            FSatirlar->setCurrentIndex(FSatirModeli->index(std::max(0, FSatirlar->currentIndex().row()), sBarkod));
        return;
    }
    // A StokId above 0 is what sends the next Post down the saving path instead of resolving the
    // barcode again.
    FSatirModeli->SetValue(sStokId, aSatir.StokId);
    FSatirModeli->SetValue(sBarkod, aSatir.Barkod);
    FSatirModeli->SetValue(sUrunAdi, aSatir.UrunAdi);
    FSatirModeli->SetValue(sMiktar, aSatir.Miktar);
    FSatirModeli->SetValue(sFiyat, aSatir.BrutFiyat);
    // A figure for display until the line is saved: 3 pieces at 12.50 show 37.50. Post then puts
    // the total of the saved record in its place.
    FSatirModeli->SetValue(sTutar, aSatir.BrutFiyat * aSatir.Miktar);
    FSatirModeli->SetValue(sKdvOrani, aSatir.KdvOrani);
    FSatirModeli->SetValue(sSeriBarkod, aSatir.SeriBarkod);
    FSatirModeli->SetValue(sSeriNo, aSatir.SeriNo);
    FSatirModeli->SetValue(sPartiNo, aSatir.PartiNo);
    FSatirModeli->SetValue(sMiadTarihi, aSatir.MiadTarihi);
}

void TTakasTarafi::SeriDuzenlemeyiAc(TSeriIslemi aKaydet, TSeriIslemi aSil)
{
    FSeriKaydet = std::move(aKaydet);
    FSeriSil = std::move(aSil);
    for (const int i : {mBarkod, mSeriNo, mMiadTarihi, mPartiNo})
        FSeriModeli->Columns()[i].ReadOnly = false;
    FSeriler->SetDataOptions(false, true, false, false);
    FSeriler->installEventFilter(this);
    // Reloads at once, so the serials on show change from the fixed to the editable source; the
    // columns and options set above do not replace the source by themselves.
    SerileriYenile();
}

void TTakasTarafi::YeniSeri()
{
    const QString satir = OdakliTransientId();
    if (satir.isEmpty() || !FSeriKaydet)
        return;
    double miktar = 0;
    QString barkod;
    for (const auto &k : FKayitlar)
        if (k->TransientId == satir) {
            // A line takes serials for its extra goods as well: 10 pieces plus 2 extra give room
            // for 12.
            miktar = k->Miktar + k->MalFazlasi;
            barkod = k->Barkod;
        }
    if (FSeriModeli->IsEditing())
        return;
    // Asked with the count as it would be after the addition: a line of 2 + 1 pieces that already
    // has three serials is checked as 4 against 3. No result is read, so only an exception keeps
    // the row from being added.
    TFRepoStokHareket::StokSeriMiktarKontrol(miktar, FSeriModeli->rowCount() + 1);
    FSeriler->setFocus();
    if (FSeriModeli->Append() < 0)
        return;
    FSeriModeli->SetValue(mBarkod, barkod);
    FSeriModeli->SetValue(mMiadTarihi, QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// On false aSeri is left untouched. On success it is reset first, so no value from an earlier use
// survives.
bool TTakasTarafi::OdakliSeri(TSeriSatiri &aSeri) const
{
    const int row = FSeriler->currentIndex().row();
    if (row < 0 || row >= FSeriModeli->rowCount())
        return false;
    aSeri = TSeriSatiri{};
    aSeri.SatirTransientId = OdakliTransientId();
    aSeri.TransientId = FSeriModeli->Value(row, mTransientId).toString();
    aSeri.Id = FSeriModeli->Value(row, mId).toInt();
    aSeri.Barkod = FSeriModeli->Value(row, mBarkod).toString();
    aSeri.SeriNo = FSeriModeli->Value(row, mSeriNo).toString();
    aSeri.PartiNo = FSeriModeli->Value(row, mPartiNo).toString();
    aSeri.MiadTarihi = FSeriModeli->Value(row, mMiadTarihi).toDateTime();
    return true;
}

TTakasTaraflari TTakasTaraflari::Kur(TFRepoStokHareket *aForm, TStokFisServiceCore *aService)
{
    // Each side brings its own serial grid, so the form's common serial panel is hidden.
    if (QWidget *seri = aForm->findChild<QWidget *>(QStringLiteral("pnlSeri")))
        seri->hide();
    // The struct only passes pointers on: the form owns the splitter, and the splitter owns both
    // sides.
    TTakasTaraflari t;
    t.Ayirac = new QSplitter(Qt::Horizontal, aForm);
    t.Ayirac->setObjectName(QStringLiteral("splTaraflar"));
    t.Ayirac->setChildrenCollapsible(false);
    t.Alinan = new TTakasTarafi(QStringLiteral("Alınan İlaçlar"), shrtGiris, t.Ayirac);
    t.Verilen = new TTakasTarafi(QStringLiteral("Verilen İlaçlar"), shrtCikis, t.Ayirac);
    for (TTakasTarafi *taraf : {t.Alinan, t.Verilen}) {
        taraf->SetService(aService);
        t.Ayirac->addWidget(taraf);
    }
    // The splitter shares its width in proportion to these numbers, so equal values give each side
    // half.
    t.Ayirac->setSizes({1, 1});
    if (auto *ana = aForm->findChild<QSplitter *>(QStringLiteral("splMain")))
        ana->addWidget(t.Ayirac);
    return t;
}

TTakasAltToplamlari::TTakasAltToplamlari(QWidget *aParent, QGridLayout *aLayout, const QString &aOnEk, int aSatir,
                                         int aSutun)
{
    auto etiket = [aParent](const char *aAd) {
        auto *l = new QLabel(aParent);
        l->setObjectName(QString::fromLatin1(aAd));
        return l;
    };
    Fark = etiket("lblFark");
    AlinanAdet = etiket("lblAlinanAdet");
    AlinanTutar = etiket("lblAlinanTutar");
    VerilenAdet = etiket("lblVerilenAdet");
    VerilenTutar = etiket("lblVerilenTutar");
    aLayout->addWidget(new QLabel(QStringLiteral("Fark : "), aParent), 0, 0);
    aLayout->addWidget(Fark, 0, 1);
    int sutun = aSutun;
    // Four captions with their values take eight columns: from aSutun 2 they fill 2 to 9, and
    // column 10 takes the stretch. Both sides have the same caption prefix, so position tells them
    // apart, received first.
    for (QLabel *deger : {AlinanAdet, AlinanTutar, VerilenAdet, VerilenTutar}) {
        const bool adet = deger == AlinanAdet || deger == VerilenAdet;
        aLayout->addWidget(new QLabel(aOnEk + (adet ? QStringLiteral(" Adet") : QStringLiteral(" Tutar")), aParent),
                           aSatir, sutun++);
        aLayout->addWidget(deger, aSatir, sutun++);
    }
    aLayout->setColumnStretch(sutun, 1);
}

void TTakasAltToplamlari::Goster(const TTakasTarafi &aAlinan, const TTakasTarafi &aVerilen, bool aSadeceSecili)
{
    const QLocale tr(QLocale::Turkish);
    AlinanAdet->setText(tr.toString(aAlinan.ToplamMiktar(aSadeceSecili), 'f', 0));
    AlinanTutar->setText(Tools::CurrToStrF(aAlinan.ToplamTutar(aSadeceSecili)));
    VerilenAdet->setText(tr.toString(aVerilen.ToplamMiktar(aSadeceSecili), 'f', 0));
    VerilenTutar->setText(Tools::CurrToStrF(aVerilen.ToplamTutar(aSadeceSecili)));
    double bakiye = 0;
    QString tip;
    // Received minus given: 500 against 650 is passed on as -150. The label shows the amount
    // without its sign, and the type text follows it.
    Tools::SetBalanceAndBalanceType(aAlinan.ToplamTutar(aSadeceSecili) - aVerilen.ToplamTutar(aSadeceSecili), bakiye,
                                    tip);
    Fark->setText(Tools::CurrToStrF(std::abs(bakiye)) + u' ' + tip);
}

namespace TakasPencereleri {

// The answer names lines of one side at most. Marks on the received side win, and those on the
// given side count only when it has none. Without marks the focused line is taken: from the given
// side if the keyboard focus lies inside it, otherwise from the received side, also when no widget
// has the focus.
TSecilenSatirlar SecilenSatirlar(const TTakasTarafi &aAlinan, const TTakasTarafi &aVerilen)
{
    TSecilenSatirlar s;
    s.Alinan = aAlinan.SeciliTransientIdler();
    if (s.Alinan.isEmpty())
        s.Verilen = aVerilen.SeciliTransientIdler();
    if (s.Bos()) {
        if (aVerilen.isAncestorOf(QApplication::focusWidget()))
            s.Verilen << aVerilen.OdakliTransientId();
        else
            s.Alinan << aAlinan.OdakliTransientId();
        // A side without a focused line answers with an empty id; it is removed, so the selection
        // can end up empty.
        s.Alinan.removeAll(QString());
        s.Verilen.removeAll(QString());
    }
    return s;
}

void ItsBildir(TFRepoStokHareket &aForm, TTakasService &aService, TTakasTarafi &aAlinan, TTakasTarafi &aVerilen,
               bool aIptal)
{
    TTakas *takas = aService.Entity();
    // A swap that was never stored has no Id above 0 and is turned away before anything is asked
    // or sent.
    if (!takas || takas->Id() <= 0) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Kaydedilmemiş Takas için ITS İşlemi Yapılamaz!"));
        return;
    }
    TCariBase *cari = aService.FindTakasCarisiById(takas->CariId());
    if (cari) {
        // Taken before the question is shown, because the choice can depend on the keyboard focus,
        // which a message box takes over.
        const TSecilenSatirlar secim = SecilenSatirlar(aAlinan, aVerilen);
        if (!Tools::YNSor(TTakasService::TakasCarisiAdi(cari) + QStringLiteral(",\r\ncarisine ait Takas İşlemlerinin İTS ") +
                              (aIptal ? QStringLiteral("İptal") : QStringLiteral("Onay")) +
                              QStringLiteral(" işlemi yapılacaktır.\r\n\r\nONAYLIYOR MUSUNUZ ?"),
                          QStringLiteral("Onay")))
            throw EAbort();
        // Takes the list by value and returns it, so the records are moved through. IsSelected is
        // written for each record, true or false, so no earlier mark slips into the request.
        auto secili = [](TOwningList<TStokHareketiDto> aKayitlar, const QStringList &aIdler) {
            for (auto &k : aKayitlar)
                k->IsSelected = aIdler.contains(k->TransientId);
            return aKayitlar;
        };
        const TOwningList<TStokHareketiDto> giris = secili(aService.GetStokHareketleriGiris(), secim.Alinan);
        const TOwningList<TStokHareketiDto> cikis = secili(aService.GetStokHareketleriCikis(), secim.Verilen);
        // Only the packs whose state fits the action are sent (a cancel the
        // notified ones); an account without a GLN number is refused.
        std::unique_ptr<TITSIslemleriDto> istek = aService.TakasITSBildirimIstegi(&giris, &cikis, aIptal);
        aService.TakasITSBildir(*istek, aIptal);
        TNotification n;
        n.TimeOut = 3;
        // Three endings: a failed exchange shows its message, a run without errors a short notice,
        // and a run with errors on some packs opens the result view of the form.
        if (istek->OperationFailed) {
            n.Title = QStringLiteral("İTS İletişim Hatası");
            n.Text = istek->ExceptionMsg;
            n.Rgb = TNotification::ErrorRgb;
            Tools::Interaction().Notify(n);
        } else if (istek->ErrorCount == 0) {
            n.Title = aIptal ? QStringLiteral("İTS İptal Bildirimi Başarılı!") : QStringLiteral("İTS Onay Bildirimi Başarılı!");
            n.Rgb = TNotification::SuccessRgb;
            Tools::Interaction().Notify(n);
        } else {
            aForm.ItsSonucunuGoster(*istek);
        }
    }
    // The serial rows show states read before the notification, so both sides are loaded again,
    // also after a partial failure. Declining the question leaves through EAbort and does not get
    // here.
    aAlinan.SerileriYenile();
    aVerilen.SerileriYenile();
}

} // namespace TakasPencereleri
