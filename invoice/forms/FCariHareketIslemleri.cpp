/*
 * Shows one account's movements over a date range as an editable ledger with running totals, and
 * opens the documents behind them. A nested row source reads the rows from the movement service
 * and writes posted or deleted rows back through it, taking the account, dates and filter from the
 * form. The grid model's state changes drive the form: a new or edited row gets the rules of its
 * kind, and once it closes the whole ledger is read again. FSatirDegisiyor mutes these handlers
 * while the form itself writes cells, and FAcildi holds back reloads until the first show has
 * finished. The ids of the movements and a changed flag go back to the caller in the form result.
 */
#include "invoice/forms/FCariHareketIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/CKBHareket.h"
#include "data/Cari.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ResmiFatura.h"
#include "data/YetkiManager.h"
#include "db/SeriBilgileriRaporu.h"
#include "invoice/CariHareketStokListesi.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoInput.h"
#include "ui/FRepoSecim.h"
#include "ui/FormMenuHelper.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxLookupComboBox.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <utility>
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

using kalmora::ui::TDataSetState;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;

namespace {

// The order carries meaning: everything before cHareketTipi is a visible, captioned and printed
// column, everything from it on is hidden data. Columns before cBakiye (0 to 7) can be edited and
// the two balance columns cannot. A new column must go into the right group and into kAlanlar at
// the same place, and a visible one into kBasliklar and the type table in btnPrintClick too.
enum TAlan {
    cIslemTarihi, cAciklama, cFisTipi, cKapali, cBankaPosNo, cVadeTarihi, cBorc, cAlacak, cBakiye, cBakiyeTipi,
    cHareketTipi, cTransientId, cId, cTaksitIslemi, cStokFisId, cResmiFaturaId, cSayi
};
// Field names in the order of TAlan, used both for the grid's fields and for the report's columns,
// so a report design depends on these spellings.
const char *const kAlanlar[cSayi] = {"IslemTarihi", "Aciklama", "FisTipi", "Kapali", "BankaPosNo", "VadeTarihi",
                                     "Borc", "Alacak", "Bakiye", "BakiyeTipi", "HareketTipi", "TransientId", "Id",
                                     "TaksitIslemi", "StokFisId", "ResmiFaturaId"};
// Sized by cHareketTipi, so the hidden columns have no caption here and must not be looked up in
// it.
const char *const kBasliklar[cHareketTipi] = {"İşlem Tarihi", "Açıklama", "İşlem Şekli", "Kapandı", "Banka Posu",
                                              "Vade Tarihi", "Borç", "Alacak", "Bakiye", "Bakiye Tipi"};
// The section under which the user's rights to add and delete are checked in Post and Delete.
const QString kBolum = QStringLiteral("alışlar.carihareketişlemleri");

// Formats with Turkish separators and two decimals whatever the system's locale: 1234.5 becomes
// "1.234,50".
QString Para(double aValue) { return QLocale(QLocale::Turkish).toString(aValue, 'f', 2); }

// Decides which side of the ledger a kind belongs to; Post, Taraf and through it TurKurallari rely
// on it. A cancelled card collection counts as a debit, because it takes back a credit. Any kind
// not listed falls to the credit side, ckbHepsi included, so Post rejects that one before asking.
bool BorcTuru(TCKBTipi aTip)
{
    switch (aTip) {
    case ckbBorcDekontu: case ckbNakitOdeme: case ckbCekleOdeme: case ckbSenetleOdeme: case ckbKrediKartiylaOdeme:
    case ckbKrediKartiylaTahsilatIptal:
        return true;
    default:
        return false;
    }
}

} // namespace

// Plain pointers to widgets and actions that their Qt parents own; destroying this struct deletes
// none of them. The pointers stay null until the constructor has run UstPaneliKur and
// AltToplamlariKur and added the pop-up's actions.
struct TFCariHareketIslemleri::Ui {
    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    TNorvik_cxDateEdit *deBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *deBitisTarihi = nullptr;
    QCheckBox *chkBorcAlacakEsitOlanlariGosterme = nullptr;
    QCheckBox *chkFirstDayOfYear = nullptr;
    QLabel *lblDonemBorc = nullptr, *lblDonemAlacak = nullptr, *lblDonemBakiye = nullptr;
    QLabel *lblToplamBorc = nullptr, *lblToplamAlacak = nullptr, *lblToplamBakiye = nullptr;
    QLabel *lblHesabaGececek = nullptr;
    QPushButton *btnAileReisi = nullptr, *btnAileBakiye = nullptr, *btnAileBorcIlac = nullptr, *btnBorcIlacDurum = nullptr;
    QAction *btnHareketinFisiniGoster = nullptr, *btnHareketeAitIlaclar = nullptr, *btnIslemeAitFaturalar = nullptr;
    QAction *btnFaturaBilgisi = nullptr;
};

// The card's ledger rows, read from the movement service; a posted row is
// stored through it (its checks, the credit limit and instalments first).
class TCariHareketKaynagi : public kalmora::ui::TMemoryRowSource {
public:
    // Keeps a reference to the form and reads its account, dates and filter afresh at each Reopen,
    // so the form must outlive the use of this source.
    explicit TCariHareketKaynagi(TFCariHareketIslemleri &aForm) : TMemoryRowSource(Alanlar()), F(aForm) {}

    // Static because the base class constructor needs the field list before F is bound.
    static QList<TGridField> Alanlar()
    {
        QList<TGridField> f;
        for (const char *name : kAlanlar)
            f << TGridField{QString::fromLatin1(name)};
        // These are worked out or set by the program; the user does not type into them. The form
        // still fills cTaksitIslemi and cResmiFaturaId on a new row by SetValue.
        for (int i : {cBakiye, cBakiyeTipi, cHareketTipi, cTransientId, cId, cTaksitIslemi, cStokFisId, cResmiFaturaId})
            f[i].ReadOnly = true;
        return f;
    }
    // Turns a stored movement into a row in the order of TAlan; every column up to cSayi is
    // filled, so readers can index without checks.
    static QVariantList Satir(const TCKBHareketiDto &d)
    {
        QVariantList v;
        v.resize(cSayi);
        v[cIslemTarihi] = d.IslemTarihi;
        v[cAciklama] = d.Aciklama;
        v[cFisTipi] = int(d.FisTipi);
        v[cKapali] = d.Kapali;
        v[cBankaPosNo] = d.BankaPosNo;
        // An invalid due date, or one in the year 1900 or earlier, is shown as an empty cell. Post
        // reads such a cell back as an invalid date and treats it as no due date.
        v[cVadeTarihi] = d.VadeTarihi.isValid() && d.VadeTarihi.date().year() > 1900 ? QVariant(d.VadeTarihi) : QVariant();
        v[cBorc] = d.Borc;
        v[cAlacak] = d.Alacak;
        v[cBakiye] = d.Bakiye;
        // A positive balance is labelled "Alacak", a negative one "Borç", and zero gets no label.
        v[cBakiyeTipi] = d.Bakiye > 0 ? QStringLiteral("Alacak") : d.Bakiye < 0 ? QStringLiteral("Borç") : QString();
        v[cHareketTipi] = int(d.HareketTipi);
        v[cTransientId] = d.TransientId;
        v[cId] = d.Id;
        v[cTaksitIslemi] = d.TaksitIslemi;
        v[cStokFisId] = d.StokFisId;
        v[cResmiFaturaId] = d.ResmiFaturaId;
        return v;
    }
    // Rebuilds the rows from the database for the form's current account, dates and filter. The
    // old rows are dropped before the account is checked, so having no account, or one that is not
    // stored yet, gives an empty list and not the previous account's rows.
    void Reopen(int) override
    {
        FRows.clear();
        FRead = false;
        TCariBase *cari = F.FCari;
        if (!cari || cari->Id() <= 0)
            return;
        // The range runs from the first moment of the start day to the last millisecond of the end
        // day, so movements made during the end day are included.
        const QDateTime bas(F.ui->deBaslangicTarihi->Date(), QTime(0, 0));
        const QDateTime bit(F.ui->deBitisTarihi->Date(), QTime(23, 59, 59, 999));
        std::vector<TCKBHareketiDto> rows = F.FCKBHareketService->GetCariHareketleriByCariId(cari->Id(), bas, bit);
        const bool filtre = F.ui->chkBorcAlacakEsitOlanlariGosterme->isChecked();
        // Each stock document's debit and credit on this card, in one statement.
        QHash<int, std::pair<double, double>> fisler;
        // The sums cover the whole account and not just the date range. A sale of 150.00 inside
        // the range whose 150.00 collection lies outside it is therefore still seen as settled.
        // Both sums are rounded to two decimals before they are stored, because they are compared
        // for exact equality below and tiny binary differences would keep settled documents in the
        // list.
        if (filtre) {
            QSqlQuery q = F.FCKBHareketService->ObjectManager().GetConnection().Select(
                QStringLiteral("SELECT STOK_FIS_ID, coalesce(SUM(BORC), 0), coalesce(SUM(ALACAK), 0) FROM CKBHAREKET "
                               "WHERE CARI_ID = $1 AND STOK_FIS_ID IS NOT NULL GROUP BY STOK_FIS_ID"),
                {cari->Id()});
            while (q.next())
                fisler.insert(q.value(0).toInt(), {Tools::RoundDecimal(q.value(1).toDouble(), 2),
                                                   Tools::RoundDecimal(q.value(2).toDouble(), 2)});
        }
        FRows.reserve(int(rows.size()));
        for (const TCKBHareketiDto &d : rows) {
            // When the form shows the payments of an invoice, only movements already tied to it
            // stay. The list starts with the ids Ac reads and is also handed to the service in
            // Post, which is why it must be filled before the first load.
            if (F.FIsFaturaOdeme && !F.FCKBHareketIdList.contains(d.Id))
                continue;
            // Hides all rows of a document whose debit and credit match, for example 150.00
            // against 150.00; with 150.00 against 100.00 every row of it stays. Rows without a
            // stock document are never hidden by this filter.
            if (filtre && d.StokFisId > 0) {
                const auto it = fisler.constFind(d.StokFisId);
                if (it != fisler.cend() && it->first == it->second)
                    continue;
            }
            FRows << Satir(d);
        }
    }
    // Checks and stores one edited or new row. The order matters: right, account, kind, amount,
    // credit limit and instalments are settled first, and each failure or refusal throws before
    // the service is called, so nothing is written. The service gets a fresh TCKBHareketiDto built
    // from the cells, not the cells themselves.
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        QVariantList v = aValues;
        // Makes every index of TAlan valid, as cells are written back into v further down.
        v.resize(cSayi);
        TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, kBolum, v.value(cIslemTarihi).toDateTime());
        TCariBase *cari = F.FCari;
        if (!cari)
            throw Exception(QStringLiteral("Cari Seçiniz!"));
        const TCKBTipi tip = TCKBTipi(v.value(cFisTipi).toInt());
        if (tip == ckbHepsi)
            throw Exception(QStringLiteral("İşlem Şekli Seçilmemiş!"));
        const int pos = v.value(cBankaPosNo).toInt();
        const TEczaneParametreleri &p = F.FFaturaService->EczaneParametreleri();
        double komisyon = 0;
        int gun = 0;
        bool taksitli = false;
        // Picks the commission, the days until the money arrives and the instalment flag of the
        // chosen terminal. Number 0 or one outside 1 to 5 leaves zero commission and no
        // instalments.
        switch (pos) {
        case 1: komisyon = p.BankaKomisyonOrani1; gun = p.BankaGunSayisi1; taksitli = p.BankaTaksit1; break;
        case 2: komisyon = p.BankaKomisyonOrani2; gun = p.BankaGunSayisi2; taksitli = p.BankaTaksit2; break;
        case 3: komisyon = p.BankaKomisyonOrani3; gun = p.BankaGunSayisi3; taksitli = p.BankaTaksit3; break;
        case 4: komisyon = p.BankaKomisyonOrani4; gun = p.BankaGunSayisi4; taksitli = p.BankaTaksit4; break;
        case 5: komisyon = p.BankaKomisyonOrani5; gun = p.BankaGunSayisi5; taksitli = p.BankaTaksit5; break;
        default: break;
        }
        const double borc = v.value(cBorc).toDouble(), alacak = v.value(cAlacak).toDouble();
        // Takes the debit cell if it is positive, otherwise the credit cell. The side is then
        // decided by the kind and not by the cell: 80 typed under Borç with a cash collection
        // gives tutar 80 and is stored as Alacak 80, Borc 0. Zero or negative amounts in both
        // cells are refused.
        const double tutar = borc > 0 ? borc : alacak > 0 ? alacak : 0;
        if (tutar <= 0)
            throw Exception(QStringLiteral("Borç/Alacak Tutarı Girilmemiş!"));
        const TCKBHareketTipi taraf = BorcTuru(tip) ? ckbhBorc : ckbhAlacak;
        // The credit limit concerns new debt, so credit rows skip this block.
        if (taraf == ckbhBorc) {
            double bakiye = 0, limit = 0;
            double b = 0, a = 0;
            F.FCariBaseService->GetBorcAlacak(cari, b, a);
            // What the account owes over all its movements, never below zero. With a debit of 300
            // and a credit of 500 it counts as 0, so money the customer has left over does not
            // widen the limit.
            bakiye = std::max(0.0, Tools::RoundDecimal(b - a, 2));
            // The limit is read from the concrete account class, since each is cast for
            // separately. An account of another class keeps limit 0, which means no check.
            if (auto *c = dynamic_cast<TCari *>(cari))
                limit = c->KrediLimiti();
            else if (auto *h = dynamic_cast<THasta *>(cari))
                limit = h->KrediLimiti();
            else if (auto *dk = dynamic_cast<TDoktor *>(cari))
                limit = dk->KrediLimiti();
            else if (auto *k = dynamic_cast<TKurum *>(cari))
                limit = k->KrediLimiti();
            // Going over the limit asks instead of refusing. With a debit of 1500, a credit of 600
            // and a limit of 1000, bakiye is 900; a further 200 makes 1100, so the user is told of
            // an excess of 100. Reaching exactly 1000 raises no question.
            if (limit != 0 && bakiye + tutar > limit) {
                const QString text = QStringLiteral("[ ") + F.KartMetni() + QStringLiteral(" ] adlı carinin ") +
                                     QStringLiteral("\r\n") + QStringLiteral("Borcu ") + Tools::TutarMetni(bakiye) +
                                     QStringLiteral(" TL ,") + QStringLiteral("\r\n") + QStringLiteral("Kredi limiti ") +
                                     Tools::TutarMetni(limit) + QStringLiteral(" TL olup;") + QStringLiteral("\r\n\r\n") +
                                     QStringLiteral("Borcu kredi limitini ") + Tools::TutarMetni(bakiye + tutar - limit) +
                                     QStringLiteral(" TL aşmaktadır!") + QStringLiteral("\r\n") +
                                     QStringLiteral("Devam etmek istiyor musunuz?");
                if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), text, mbNo))
                    throw EAbort();
            }
        }
        int taksitSayisi = 1;
        QDateTime vade = v.value(cVadeTarihi).toDateTime();
        // Asks for the instalment count only for a card collection on a terminal that allows
        // instalments, and not for a row that is itself an instalment, which would otherwise be
        // split again.
        if (!v.value(cTaksitIslemi).toBool() && taksitli && tip == ckbKrediKartiylaTahsilat) {
            // The dialog counts from the due date of a stored row if it has one, otherwise from
            // the date of the movement.
            const QDateTime taban = v.value(cId).toInt() > 0 && vade.isValid() ? vade : v.value(cIslemTarihi).toDateTime();
            std::shared_ptr<TFormResult> r = TFRepoInput::Execute(
                QStringLiteral("TFKrediKartiTahsilat"), &F, true,
                {{QStringLiteral("Tutar"), tutar},
                 {QStringLiteral("KomisyonOrani"), komisyon},
                 {QStringLiteral("HesabaGecmeGunSayisi"), gun},
                 {QStringLiteral("IslemTarihi"), taban}});
            // Closing the dialog without OK gives up the whole post; nothing has been stored at
            // this point.
            if (!r || r->Result() != FormResultCode::Ok)
                throw EAbort();
            taksitSayisi = r->GetValue(QStringLiteral("TaksitSayisi"), 1).toInt();
            vade = r->GetValue(QStringLiteral("VadeTarihi"), taban).toDateTime();
        }
        TCKBHareketiDto d;
        d.TransientId = v.value(cTransientId).toString();
        d.Id = v.value(cId).toInt();
        d.Cari = cari;
        d.FisTipi = tip;
        d.HareketTipi = taraf;
        d.Kapali = v.value(cKapali).toBool();
        d.BankaPosNo = pos;
        d.BankaKomisyonOrani = komisyon;
        d.TaksitIslemi = v.value(cTaksitIslemi).toBool();
        d.TaksitSayisi = taksitSayisi;
        d.IslemTarihi = v.value(cIslemTarihi).toDateTime();
        d.VadeTarihi = vade;
        d.Aciklama = v.value(cAciklama).toString();
        // One side is set and the other is zeroed, so a stored movement is never both debit and
        // credit, and Fark is plus or minus the amount.
        d.Borc = taraf == ckbhBorc ? tutar : 0;
        d.Alacak = taraf == ckbhAlacak ? tutar : 0;
        d.Fark = d.Borc - d.Alacak;
        // The DTO is built from scratch, so an existing row's link to its official invoice has to
        // be fetched from the stored movement and carried over, or the update would arrive without
        // it.
        if (d.Id > 0)
            if (TCKBHareket *h = F.FCKBHareketService->GetById(d.Id))
                d.ResmiFatura = h->ResmiFatura();
        // The proposed collection of an issued invoice is linked to it.
        if (d.Id == 0 && v.value(cResmiFaturaId).toInt() > 0)
            d.ResmiFatura = F.FCKBHareketService->ObjectManager().Find<TResmiFatura>(v.value(cResmiFaturaId).toInt());
        F.FCKBHareketService->AddUpdateCKBHareket(d, &F.FCKBHareketIdList);
        // Set after the service call, so a store that throws does not report a change to the
        // caller.
        F.FSomethingsChanged = true;
        // The row takes the last id in the list given to the service, or keeps its own while that
        // list is empty. The row still holds the amounts as they were typed; the reload queued
        // when editing ends replaces them with the stored ones.
        v[cId] = F.FCKBHareketIdList.isEmpty() ? d.Id : F.FCKBHareketIdList.last();
        FRows[aRow] = v;
        return v;
    }
    // Deletes a movement after checking the right and asking the user. The row leaves FRows last,
    // after the service call, so a delete that throws keeps it in the list.
    void Delete(int aRow) override
    {
        const QVariantList v = FRows.value(aRow);
        TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, kBolum, v.value(cIslemTarihi).toDateTime());
        // A movement that belongs to a stock document or an official invoice cannot be deleted
        // here, since that would leave the document without its booking. It stops with EAbort,
        // which carries no message.
        if (v.value(cStokFisId).toInt() > 0 || v.value(cResmiFaturaId).toInt() > 0)
            throw EAbort();
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Kayıt Silinecektir! Onaylıyormusunuz?"),
                                       mbNo))
            throw EAbort();
        F.FCKBHareketService->DeleteCKBHareketiById(v.value(cId).toInt());
        F.FSomethingsChanged = true;
        FRows.removeAt(aRow);
    }

private:
    TFCariHareketIslemleri &F;
};

// --- window ------------------------------------------------------------------------------

// The account, the date range, the family buttons and the period's figures.
void TFCariHareketIslemleri::UstPaneliKur()
{
    auto *ust = new QGridLayout(tsFisBilgileri());
    ui->sbeCari = new TNorvik_cxSearchButtonEdit(tsFisBilgileri());
    ui->sbeCari->setObjectName(QStringLiteral("sbeCari"));
    ui->deBaslangicTarihi = new TNorvik_cxDateEdit(tsFisBilgileri());
    ui->deBaslangicTarihi->setObjectName(QStringLiteral("deBaslangicTarihi"));
    ui->deBitisTarihi = new TNorvik_cxDateEdit(tsFisBilgileri());
    ui->deBitisTarihi->setObjectName(QStringLiteral("deBitisTarihi"));
    ui->chkBorcAlacakEsitOlanlariGosterme =
        new QCheckBox(QStringLiteral("Borç Alacak Tutarları Eşit Olanları Gösterme"), tsFisBilgileri());
    ui->chkBorcAlacakEsitOlanlariGosterme->setObjectName(QStringLiteral("chkBorcAlacakEsitOlanlariGosterme"));
    ui->chkFirstDayOfYear = new QCheckBox(QStringLiteral("Bu Cari'de Hareketleri Yılın Başından İtibaren Göster "),
                                      tsFisBilgileri());
    ui->chkFirstDayOfYear->setObjectName(QStringLiteral("chkFirstDayOfYear"));
    ust->addWidget(new QLabel(QStringLiteral("Cari"), tsFisBilgileri()), 0, 0);
    ust->addWidget(ui->sbeCari, 0, 1, 1, 3);
    ust->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), tsFisBilgileri()), 1, 0);
    ust->addWidget(ui->deBaslangicTarihi, 1, 1);
    ust->addWidget(ui->deBitisTarihi, 1, 2);
    ust->addWidget(ui->chkBorcAlacakEsitOlanlariGosterme, 2, 0, 1, 2);
    ust->addWidget(ui->chkFirstDayOfYear, 2, 2, 1, 2);
    auto *dugmeler = new QHBoxLayout;
    // Each button starts disabled; SetCari enables it if the chosen account and the registered
    // windows allow it.
    auto dugme = [this, dugmeler](const char *aName, const char *aCaption) {
        auto *b = new QPushButton(QString::fromUtf8(aCaption), tsFisBilgileri());
        b->setObjectName(QString::fromLatin1(aName));
        b->setEnabled(false);
        dugmeler->addWidget(b);
        return b;
    };
    ui->btnAileReisi = dugme("btnAileReisi", "Aile Reisini Getir");
    ui->btnAileBakiye = dugme("btnAileBakiye", "Aile Fertleri Bakiyesi");
    ui->btnAileBorcIlac = dugme("btnAileBorcIlac", "Aile Fertleri Borç İlaç");
    ui->btnBorcIlacDurum = dugme("btnBorcIlacDurum", "Borç İlaç Durum");
    ust->addLayout(dugmeler, 3, 0, 1, 4);
    ust->addWidget(new QLabel(QStringLiteral("Dönem"), tsFisBilgileri()), 0, 4);
    ui->lblDonemBorc = new QLabel(tsFisBilgileri());
    ui->lblDonemAlacak = new QLabel(tsFisBilgileri());
    ui->lblDonemBakiye = new QLabel(tsFisBilgileri());
    ui->lblDonemBorc->setObjectName(QStringLiteral("lblDonemBorc"));
    ui->lblDonemAlacak->setObjectName(QStringLiteral("lblDonemAlacak"));
    ui->lblDonemBakiye->setObjectName(QStringLiteral("lblDonemBakiye"));
    ust->addWidget(new QLabel(QStringLiteral("Borç:"), tsFisBilgileri()), 1, 4);
    ust->addWidget(ui->lblDonemBorc, 1, 5);
    ust->addWidget(new QLabel(QStringLiteral("Alacak:"), tsFisBilgileri()), 2, 4);
    ust->addWidget(ui->lblDonemAlacak, 2, 5);
    ust->addWidget(new QLabel(QStringLiteral("Bakiye:"), tsFisBilgileri()), 3, 4);
    ust->addWidget(ui->lblDonemBakiye, 3, 5);
}

// The totals under the list.
void TFCariHareketIslemleri::AltToplamlariKur()
{
    auto *alt = new QGridLayout(tsAltToplamlar());
    ui->lblToplamBorc = new QLabel(tsAltToplamlar());
    ui->lblToplamAlacak = new QLabel(tsAltToplamlar());
    ui->lblToplamBakiye = new QLabel(tsAltToplamlar());
    ui->lblToplamBorc->setObjectName(QStringLiteral("lblToplamBorc"));
    ui->lblToplamAlacak->setObjectName(QStringLiteral("lblToplamAlacak"));
    ui->lblToplamBakiye->setObjectName(QStringLiteral("lblToplamBakiye"));
    ui->lblHesabaGececek = new QLabel(tsAltToplamlar());
    ui->lblHesabaGececek->setObjectName(QStringLiteral("lblHesabaGececek"));
    // Hidden until SatirOdakta finds a card collection in focus.
    ui->lblHesabaGececek->hide();
    alt->addWidget(new QLabel(QStringLiteral("Toplam Borç:"), tsAltToplamlar()), 0, 0);
    alt->addWidget(ui->lblToplamBorc, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Alacak:"), tsAltToplamlar()), 0, 2);
    alt->addWidget(ui->lblToplamAlacak, 0, 3);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Bakiye:"), tsAltToplamlar()), 0, 4);
    alt->addWidget(ui->lblToplamBakiye, 0, 5);
    alt->addWidget(ui->lblHesabaGececek, 0, 6);
}

// FCKBHareketService must be built first, because the other two services work on its
// ObjectManager. Sharing it lets an account loaded by one service be handed to another, as Post
// does with d.Cari. Only widgets, columns and connections are set up here; the starting account
// and invoice are read in Ac.
TFCariHareketIslemleri::TFCariHareketIslemleri(QWidget *aOwner)
    : TFRepoHareket(aOwner), FCKBHareketService(std::make_unique<TCKBHareketService>()),
      FCariBaseService(std::make_unique<TCariBaseService>(FCKBHareketService->ObjectManager())),
      FFaturaService(std::make_unique<TFaturaService>(FCKBHareketService->ObjectManager())),
      FHareketler(new TGridModel(this)), ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("FCariHareketIslemleri"));
    setWindowTitle(QStringLiteral("Cari Hareket İşlemleri"));
    // The base window's own record buttons are not used here, as rows are added and posted in the
    // grid. A button the base does not have comes back null and is passed over.
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect", "btnSelectAll", "btnSelectNone",
                          "btnDetail"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);
    // The ledger prints (the base keeps its "Liste" hidden).
    if (QAction *p = Button(QStringLiteral("btnPrint"))) {
        p->setText(QStringLiteral("Yazdır"));
        p->setVisible(true);
    }

    // The panels come before the row source, whose Reopen reads the dates and the filter box from
    // them.
    UstPaneliKur();
    AltToplamlariKur();

    // Grid.
    FHareketler->Open(std::make_unique<TCariHareketKaynagi>(*this));
    for (int i = 0; i < cSayi; ++i) {
        auto &c = FHareketler->Column(i);
        // Hidden columns stay in the model because the handlers read the ids and the side from
        // them.
        c.Visible = i < cHareketTipi;
        if (i < cHareketTipi)
            c.Caption = QString::fromUtf8(kBasliklar[i]);
    }
    for (int i : {cBorc, cAlacak, cBakiye})
        FHareketler->Column(i).DisplayFormat = QStringLiteral(",0.00");
    FHareketler->Column(cIslemTarihi).Properties = QStringLiteral("DateEditEx");
    FHareketler->Column(cVadeTarihi).Properties = QStringLiteral("DateEditEx");
    FHareketler->Column(cKapali).Properties = kalmora::ui::CheckBoxProperties;
    // Ticking the box stores the row at once. A row not yet being edited is first put into edit
    // state, since there would be nothing to post otherwise.
    FHareketler->Column(cKapali).OnValueChanged = [this](int aRow) {
        if (!FHareketler->IsEditing())
            FHareketler->Edit(aRow);
        FHareketler->PostShown();
    };
    MasterGrid()->SetDataSource(FHareketler);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), true, true, true, true, true, false, true);
    FTurler = std::make_unique<TLookupComboBoxDataProvider>(this);
    FPoslar = std::make_unique<TLookupComboBoxDataProvider>(this);
    MasterGrid()->setEnabled(false);
    // Writes debit rows in red. It goes by the row's side in the hidden cHareketTipi column, not
    // by its amounts; returning false leaves the other rows' colours alone.
    MasterGrid()->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aText) {
        if (FHareketler->Value(aRow, cHareketTipi).toInt() != ckbhBorc)
            return false;
        aText = QColor(225, 78, 78);
        return true;
    };

    // Pop-up.
    auto *pop = new kalmora::ui::TNorvik_cxPopupMenu(this);
    pop->setObjectName(QStringLiteral("popGrid"));
    ui->btnHareketeAitIlaclar = AddButton(QStringLiteral("btnHareketeAitIlaclar"), QStringLiteral("Harekete Ait İlaçlar"), false);
    ui->btnHareketeAitIlaclar->setShortcut(Qt::Key_F4);
    ui->btnHareketinFisiniGoster =
        AddButton(QStringLiteral("btnHareketinFisiniGoster"), QStringLiteral("Hareketin Fişini Göster"), false);
    ui->btnFaturaBilgisi = AddButton(QStringLiteral("btnFaturaBilgisi"), QStringLiteral("Fatura Bilgisi"), false);
    ui->btnIslemeAitFaturalar = AddButton(QStringLiteral("btnIslemeAitFaturalar"), QStringLiteral("İşleme Ait Faturalar"), false);
    for (QAction *a : {ui->btnHareketeAitIlaclar, ui->btnHareketinFisiniGoster, ui->btnFaturaBilgisi, ui->btnIslemeAitFaturalar})
        pop->addAction(a);
    // Added to the window as well as to the pop-up, so that F4 works while the menu is closed.
    addAction(ui->btnHareketeAitIlaclar);
    MasterGrid()->PopupMenu = pop;
    connect(ui->btnHareketeAitIlaclar, &QAction::triggered, this, UserAction([this] { HareketeAitIlaclar(); }));
    connect(ui->btnHareketinFisiniGoster, &QAction::triggered, this, UserAction([this] { HareketinFisiniGoster(); }));
    connect(ui->btnIslemeAitFaturalar, &QAction::triggered, this, UserAction([this] { IslemeAitFaturalar(); }));
    connect(ui->btnFaturaBilgisi, &QAction::triggered, this, UserAction([this] {
                const int row = MasterGrid()->currentIndex().row();
                if (row < 0)
                    return;
                TBStringList l;
                l.SetValue(QStringLiteral("ID"), FHareketler->Value(row, cResmiFaturaId).toString());
                FormMenuHelper::ResmiFaturaYeriniGoster(this, rftipKurum, l);
            }));

    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this] { SatirOdakta(); });
    connect(FHareketler, &TGridModel::StateChanged, this, [this](TDataSetState aState) {
        // Remembers whether a row is open now and learns whether one was before. Edit sets the
        // flag; the browse state after a post or cancel finds it true and queues one reload; the
        // browse state from that reload finds it false and stops there. The reload is queued
        // because the model is still in the middle of its own state change here.
        const bool satirAcikti = std::exchange(FSatirAcik, aState == TDataSetState::dsEdit || aState == TDataSetState::dsInsert);
        if (aState == TDataSetState::dsInsert)
            YeniSatir();
        else if (aState == TDataSetState::dsEdit)
            TurKurallari(false);
        // Reloaded once a row is posted or given up; the reload's own refresh
        // (browse again) must not ask for another, or the ledger reloads for ever.
        else if (aState == TDataSetState::dsBrowse && FAcildi && !FSatirDegisiyor &&
                 satirAcikti)
            QMetaObject::invokeMethod(this, [this] { LoadLedger(); }, Qt::QueuedConnection);
    });
    // Choosing another kind in the open row applies that kind's rules again. Cells written by
    // YeniSatir, TurKurallari or Ac are ignored through FSatirDegisiyor, so the rules do not run
    // on half-filled rows.
    connect(FHareketler, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &aFrom, const QModelIndex &) {
        if (!FSatirDegisiyor && FHareketler->IsEditing() && aFrom.column() == cFisTipi)
            TurKurallari(FHareketler->State() == TDataSetState::dsInsert);
    });
    // The signal comes before the row is removed, so the reload is queued to run after the
    // deletion, when the totals have changed.
    connect(FHareketler, &TGridModel::RowAboutToBeDeleted, this, [this] {
        QMetaObject::invokeMethod(this, [this] { LoadLedger(); }, Qt::QueuedConnection);
    });
    connect(ui->chkBorcAlacakEsitOlanlariGosterme, &QCheckBox::toggled, this, [this] {
        if (FAcildi)
            RunUserAction([this] { LoadLedger(); });
    });
    // Uses clicked and not toggled, so that showing another account's setting does not save it
    // again. Ticking also moves the start date to 1 January; clearing the tick leaves the date as
    // it is.
    connect(ui->chkFirstDayOfYear, &QCheckBox::clicked, this, [this](bool aOn) {
        RunUserAction([this, aOn] {
            if (!FCari)
                return;
            FCari->SetFromTheFirstDayOfYear(aOn);
            FCariBaseService->Save(FCari);
            if (aOn)
                ui->deBaslangicTarihi->SetDate(QDate(QDate::currentDate().year(), 1, 1));
            LoadLedger();
        });
    });
    for (TNorvik_cxDateEdit *e : {ui->deBaslangicTarihi, ui->deBitisTarihi})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (FAcildi)
                RunUserAction([this] { LoadLedger(); });
        });
    // Choosing an account by hand applies the date rules of its kind. An emptied box has no
    // positive id and clears the account, which disables the grid.
    connect(ui->sbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, [this] {
        if (!FAcildi)
            return;
        RunUserAction([this] {
            const int id = ui->sbeCari->CurrentItemId();
            SetCari(id > 0 ? FCariBaseService->GetById(id) : nullptr, true);
        });
    });
    // The head of the family is opened in a ledger window of its own, beside this one; this window
    // keeps its account.
    connect(ui->btnAileReisi, &QPushButton::clicked, this, UserAction([this] {
                auto *h = dynamic_cast<THasta *>(FCari);
                if (h && h->AileReisi())
                    TFRepoHareket::Execute<TFCariHareketIslemleri>(parentWidget(), 0, false, false,
                                                                   {QStringLiteral("InitialCariId"), h->AileReisi()->Id()});
            }));
    connect(ui->btnBorcIlacDurum, &QPushButton::clicked, this, UserAction([this] {
                if (FCari)
                    TFRepoHareket::Execute(QStringLiteral("TFBorcIlac"), this, 0, false, false,
                                           {{QStringLiteral("HastaID"), FCari->Id()}}, fskModal);
            }));
    connect(ui->btnAileBakiye, &QPushButton::clicked, this, UserAction([this] {
                auto *h = dynamic_cast<THasta *>(FCari);
                if (h)
                    TFRepoHareket::Execute(QStringLiteral("TFHastaAileFertleri"), this, 0, false, false,
                                           {{QStringLiteral("InitialHastaID"), h->Id()},
                                            {QStringLiteral("InitialHastaIsmi"), h->Adi() + h->Soyadi()}},
                                           fskModal);
            }));
    connect(ui->btnAileBorcIlac, &QPushButton::clicked, this, UserAction([this] {
                auto *h = dynamic_cast<THasta *>(FCari);
                if (h)
                    TFRepoHareket::Execute(QStringLiteral("TFSGKBorcIlac"), this, 0, false, false,
                                           {{QStringLiteral("HastaID"), h->Id()},
                                            {QStringLiteral("HastaAdiSAdi"), h->Adi() + QStringLiteral(" ") + h->Soyadi()}},
                                           fskModal);
            }));
}

// Detaches the grid before the members go: the row source holds a reference to this form and the
// column lists belong to FTurler and FPoslar, while the widgets live on until the base class is
// destroyed.
TFCariHareketIslemleri::~TFCariHareketIslemleri()
{
    MasterGrid()->SetDataSource(nullptr);
}

// The first show opens the ledger and later shows do nothing. FAcildi is set after Ac, so the
// account, dates and filter that Ac fills in do not each start a load of their own.
void TFCariHareketIslemleri::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FAcildi)
        return;
    RunUserAction([this] { Ac(); });
    FAcildi = true;
}

TCKBHareketTipi TFCariHareketIslemleri::Taraf(TCKBTipi aTip) const { return BorcTuru(aTip) ? ckbhBorc : ckbhAlacak; }

// Fills the lists, sets the starting account and range, and loads the ledger once. The order
// counts: the dates, the ids of the invoice's movements and the account must be in place before
// LoadLedger, because Reopen reads all of them.
void TFCariHareketIslemleri::Ac()
{
    // The account and the dates choose what is shown: choosing is no change to save.
    for (TInputControl *secim : std::initializer_list<TInputControl *>{ui->sbeCari, ui->deBaslangicTarihi, ui->deBitisTarihi})
        secim->InputProperties()->SetInputControlManager(nullptr);
    // Kinds and terminals.
    for (int t = ckbBorcDekontu; t <= ckbKrediKartiylaTahsilatIptal; ++t) {
        const TCKBTipi tip = TCKBTipi(t);
        // The same six debit kinds as in BorcTuru; a change to one must be made in the other. When
        // paying an invoice only these are offered.
        const bool odeme = tip == ckbBorcDekontu || tip == ckbNakitOdeme || tip == ckbCekleOdeme ||
                           tip == ckbSenetleOdeme || tip == ckbKrediKartiylaOdeme || tip == ckbKrediKartiylaTahsilatIptal;
        if (!FIsFaturaOdeme || odeme)
            FTurler->AddItemToInternalList(t, EnumCaption(tip));
    }
    FTurler->BindInternalList();
    TLookupComboBoxDataProvider::DecorateColumn(MasterGrid(), cFisTipi, FTurler.get(), QStringLiteral("Id"),
                                                QStringLiteral("DisplayText"));
    const TEczaneParametreleri &p = FFaturaService->EczaneParametreleri();
    const QString adlar[5] = {p.BankaPosAdi1, p.BankaPosAdi2, p.BankaPosAdi3, p.BankaPosAdi4, p.BankaPosAdi5};
    // The id is the terminal's number and not its place in the list, as Post chooses the
    // commission by it. If the third name is blank, the list offers 1, 2, 4 and 5.
    for (int i = 0; i < 5; ++i)
        if (!adlar[i].trimmed().isEmpty())
            FPoslar->AddItemToInternalList(i + 1, adlar[i]);
    FPoslar->BindInternalList();
    TLookupComboBoxDataProvider::DecorateColumn(MasterGrid(), cBankaPosNo, FPoslar.get(), QStringLiteral("Id"),
                                                QStringLiteral("DisplayText"));

    ui->sbeCari->SetProvider(std::make_shared<THastaCariDoktorKurumSearchButtonProvider>(
        csgHepsi, *FCariBaseService, &FCariBaseService->HastaService(), &FCariBaseService->CariService(),
        &FCariBaseService->DoktorService(), &FCariBaseService->KurumService()));
    ui->deBaslangicTarihi->SetDate(QDate::currentDate().addMonths(-12));
    ui->deBitisTarihi->SetDate(QDate::currentDate());
    // Collects the movements already booked against the invoice, which Reopen uses to narrow the
    // list when paying one.
    if (FInitialFaturaId > 0) {
        QSqlQuery q = FCKBHareketService->ObjectManager().GetConnection().Select(
            QStringLiteral("SELECT CKB_HAREKET_ID FROM EVRAK_KAPAMA_HAREKET WHERE FATURA_FIS_ID = $1"), {FInitialFaturaId});
        while (q.next())
            FCKBHareketIdList << q.value(0).toInt();
    }
    // Without the date rules, so the range of the last twelve months set above stays.
    if (FInitialCariId > 0)
        SetCari(FCariBaseService->GetById(FInitialCariId), false);
    if (FIsFaturaOdeme)
        ui->sbeCari->setEnabled(false);
    ui->chkBorcAlacakEsitOlanlariGosterme->setChecked(true);
    LoadLedger();
    // An issued invoice to collect: its collection is proposed, booked only when saved.
    if (FFaturaToplami > 0 && !FIsFaturaOdeme && FCari) {
        MasterGrid()->setFocus();
        FHareketler->Append();
        // Append has already run YeniSatir with its defaults. The flag keeps the writes below from
        // starting the kind's rules again over the proposed values.
        FSatirDegisiyor = true;
        FHareketler->SetValue(cFisTipi, int(ckbNakitTahsilat));
        FHareketler->SetValue(cKapali, true);
        FHareketler->SetValue(cAciklama, FInitialAciklama);
        FHareketler->SetValue(cAlacak, FFaturaToplami);
        FHareketler->SetValue(cBorc, 0.0);
        // Carried in the hidden column until Post, which sees a row without an id and links the
        // new movement to this invoice.
        FHareketler->SetValue(cResmiFaturaId, FInitialResmiFaturaId);
        FSatirDegisiyor = false;
    }
}

// The account's name for the credit limit question and the report title. The classes share no
// common name here, so each is tried in turn; with no account the casts all fail and the text is
// empty.
QString TFCariHareketIslemleri::KartMetni() const
{
    if (auto *h = dynamic_cast<THasta *>(FCari))
        return h->Adi() + QStringLiteral(" ") + h->Soyadi();
    if (auto *d = dynamic_cast<TDoktor *>(FCari))
        return d->Adi() + QStringLiteral(" ") + d->Soyadi();
    if (auto *c = dynamic_cast<TCari *>(FCari))
        return c->HesapUnvani();
    if (auto *k = dynamic_cast<TKurum *>(FCari))
        return k->Adi();
    return {};
}

// Makes an account current, or none when null: updates the search box, the buttons and the year
// tick, adjusts the dates if asked, and reloads once the window is open. During Ac the reload is
// left to Ac.
void TFCariHareketIslemleri::SetCari(TCariBase *aCari, bool aTarihKurallari)
{
    FCari = aCari;
    // The box is set only if it holds a different account, as when the call comes from Ac; after a
    // choice made in the box it already agrees.
    if (FCari && ui->sbeCari->CurrentItemId() != FCari->Id())
        ui->sbeCari->ShowItemId(FCari->Id());
    MasterGrid()->setEnabled(FCari != nullptr);
    auto *hasta = dynamic_cast<THasta *>(FCari);
    const TWindowRegistry &reg = TWindowRegistry::Instance();
    // The family buttons work for patients only, and three of the four buttons also need their
    // window to be registered. The family balance needs more than one member, so a list of one
    // leaves it disabled.
    ui->btnAileReisi->setEnabled(hasta && hasta->AileReisi());
    ui->btnAileBorcIlac->setEnabled(hasta && reg.IsRegistered(QStringLiteral("TFSGKBorcIlac")));
    ui->btnAileBakiye->setEnabled(hasta && reg.IsRegistered(QStringLiteral("TFHastaAileFertleri")) &&
                              FCariBaseService->HastaService().GetAileFertleri(hasta).size() > 1);
    ui->btnBorcIlacDurum->setEnabled(hasta && reg.IsRegistered(QStringLiteral("TFBorcIlac")));
    if (FCari) {
        // Shows the account's stored setting without sending signals from the box.
        QSignalBlocker b(ui->chkFirstDayOfYear);
        ui->chkFirstDayOfYear->setChecked(FCari->FromTheFirstDayOfYear());
    }
    if (aTarihKurallari && FCari) {
        const QDate bugun = QDate::currentDate();
        auto *cari = dynamic_cast<TCari *>(FCari);
        // The retail account shows today alone. A depot account starts on the first of the month,
        // or of the year if so set: on 15 May that is 1 May or 1 January. Patients, doctors and
        // institutions change the range only when set to start with the year, and any other TCari
        // keeps the dates as they are.
        if (cari && cari->HesapUnvani() == QStringLiteral("Perakende Carisi")) {
            ui->deBaslangicTarihi->SetDate(bugun);
            ui->deBitisTarihi->SetDate(bugun);
        } else if (cari && cari->HesapTipi() == chtDepolar) {
            ui->deBaslangicTarihi->SetDate(FCari->FromTheFirstDayOfYear() ? QDate(bugun.year(), 1, 1)
                                                                      : QDate(bugun.year(), bugun.month(), 1));
            ui->deBitisTarihi->SetDate(bugun);
        } else if (!cari && FCari->FromTheFirstDayOfYear()) {
            ui->deBaslangicTarihi->SetDate(QDate(bugun.year(), 1, 1));
            ui->deBitisTarihi->SetDate(bugun);
        }
    }
    if (FAcildi)
        LoadLedger();
    if (FCari)
        MasterGrid()->setFocus();
}

// Reads the rows again, then the totals, puts the focus back and updates the result for the
// caller. While a row is being edited it does nothing, so a date or filter change cannot throw
// away typed values.
void TFCariHareketIslemleri::LoadLedger()
{
    if (FHareketler->IsEditing())
        return;
    // The focus is remembered by movement id and not by row number, since rows can move or vanish
    // in the refresh.
    const int row = MasterGrid()->currentIndex().row();
    const QString focused = row >= 0 && row < FHareketler->rowCount() ? FHareketler->Value(row, cId).toString() : QString();
    FHareketler->Refresh();
    MasterGrid()->ApplyColumnProperties();
    // Stays at zero without a stored account, so the labels are cleared and do not keep the last
    // account's figures.
    double borc = 0, alacak = 0, dBorc = 0, dAlacak = 0;
    if (FCari && FCari->Id() > 0) {
        // The first call has no dates and sums the whole account for the labels below the list;
        // the second covers the chosen range for the period labels. Both come from the service, so
        // rows hidden by the filter still count.
        FCariBaseService->GetBorcAlacak(FCari, borc, alacak);
        FCariBaseService->GetBorcAlacak(FCari, dBorc, dAlacak, QDateTime(ui->deBaslangicTarihi->Date(), QTime(0, 0)),
                                        QDateTime(ui->deBitisTarihi->Date(), QTime(23, 59, 59)));
    }
    const auto bakiyeMetni = [](double aBorc, double aAlacak) {
        double tutar = 0;
        QString tip;
        // The difference is rounded before the balance type is chosen. Subtracting doubles can
        // leave a trace, as 0.30 - 0.10 gives slightly less than 0.20, and such a trace around
        // zero would turn a settled account into a debit or credit.
        Tools::SetBalanceAndBalanceType(Tools::RoundDecimal(aBorc - aAlacak, 2), tutar, tip);
        return Para(tutar) + QStringLiteral(" ") + tip;
    };
    ui->lblToplamBorc->setText(Para(borc));
    ui->lblToplamAlacak->setText(Para(alacak));
    ui->lblToplamBakiye->setText(bakiyeMetni(borc, alacak));
    ui->lblDonemBorc->setText(Para(dBorc));
    ui->lblDonemAlacak->setText(Para(dAlacak));
    ui->lblDonemBakiye->setText(bakiyeMetni(dBorc, dAlacak));
    const int n = FHareketler->rowCount();
    // Falls back to the last row if nothing was focused or the row is gone. An empty list gives -1
    // and no focus is set.
    int hedef = n - 1;
    for (int r = 0; r < n && !focused.isEmpty(); ++r)
        if (FHareketler->Value(r, cId).toString() == focused)
            hedef = r;
    if (hedef >= 0)
        MasterGrid()->setCurrentIndex(FHareketler->index(hedef, cAciklama));
    SonucuYaz();
}

// True for a row that came from a stock document or an official invoice; a row number outside the
// list gives false.
bool TFCariHareketIslemleri::FisliSatir(int aRow) const
{
    return aRow >= 0 && aRow < FHareketler->rowCount() &&
           (FHareketler->Value(aRow, cStokFisId).toInt() > 0 || FHareketler->Value(aRow, cResmiFaturaId).toInt() > 0);
}

// Fits the actions, the editable columns and the card amount to the focused row. ReadOnly belongs
// to a column and not to a row, so it has to be set again at every change of focus. Without a
// valid row the ids count as 0 and the document actions are disabled.
void TFCariHareketIslemleri::SatirOdakta()
{
    const int row = MasterGrid()->currentIndex().row();
    const bool var = row >= 0 && row < FHareketler->rowCount();
    const int fisId = var ? FHareketler->Value(row, cStokFisId).toInt() : 0;
    const int resmiId = var ? FHareketler->Value(row, cResmiFaturaId).toInt() : 0;
    ui->btnHareketinFisiniGoster->setEnabled(fisId > 0);
    ui->btnHareketeAitIlaclar->setEnabled(fisId > 0 && TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFCariHareketIlaclar")));
    ui->btnFaturaBilgisi->setEnabled(resmiId > 0);
    // Offered for a free movement, one with neither a stock document nor an official invoice of
    // its own.
    ui->btnIslemeAitFaturalar->setEnabled(var && fisId == 0 && resmiId == 0 &&
                                      TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFFaturaSec")));
    // A document's row: only a debit row's description may change.
    const bool fisli = FisliSatir(row);
    const bool borc = var && FHareketler->Value(row, cHareketTipi).toInt() == ckbhBorc;
    // On a free row the eight columns before the balance are open. On a document's row all are
    // locked except the description, which stays open for a debit or for a row with an official
    // invoice. A credit row of a stock document without an invoice is therefore fully locked.
    for (int c = 0; c < cHareketTipi; ++c)
        FHareketler->Column(c).ReadOnly = c >= cBakiye || (fisli && !(c == cAciklama && (borc || resmiId > 0)));
    const TCKBTipi tip = var ? TCKBTipi(FHareketler->Value(row, cFisTipi).toInt()) : ckbHepsi;
    ui->lblHesabaGececek->setVisible(tip == ckbKrediKartiylaTahsilat);
    if (tip == ckbKrediKartiylaTahsilat) {
        const int pos = FHareketler->Value(row, cBankaPosNo).toInt();
        const TEczaneParametreleri &p = FFaturaService->EczaneParametreleri();
        const double oranlar[5] = {p.BankaKomisyonOrani1, p.BankaKomisyonOrani2, p.BankaKomisyonOrani3,
                                   p.BankaKomisyonOrani4, p.BankaKomisyonOrani5};
        const double tutar = FHareketler->Value(row, cAlacak).toDouble();
        // Terminals are numbered from 1 and the array from 0. A row without a terminal gets rate
        // 0, and the label then shows "0 ₺" instead of the full amount.
        const double oran = pos >= 1 && pos <= 5 ? oranlar[pos - 1] : 0;
        ui->lblHesabaGececek->setText(QStringLiteral("Hesaba Geçecek Tutar: ") +
                                  (oran > 0 && tutar > 0 ? Para(Tools::DecreasePercent(tutar, oran)) + QStringLiteral(" ₺")
                                                         : QStringLiteral("0 ₺")));
    }
    if (FCari) {
        // Publishes the current account and its group for other windows: 1 for THasta, 2 for
        // TCari, 3 for TDoktor and 4 for the rest.
        GlobalContextList().SetValue(QStringLiteral("ActiveCariID"), QString::number(FCari->Id()));
        const int grup = dynamic_cast<THasta *>(FCari) ? 1 : dynamic_cast<TCari *>(FCari) ? 2 : dynamic_cast<TDoktor *>(FCari) ? 3 : 4;
        GlobalContextList().SetValue(QStringLiteral("ActiveCariGrup"), QString::number(grup));
    }
}

// Gives a new row its defaults: now, a cash collection (a cash payment when paying an invoice) and
// zero amounts. The flag keeps the change of kind from running the rules midway; they run once at
// the end, when all cells have a value.
void TFCariHareketIslemleri::YeniSatir()
{
    FSatirDegisiyor = true;
    const QDateTime simdi = QDateTime::currentDateTime();
    FHareketler->SetValue(cIslemTarihi, simdi);
    FHareketler->SetValue(cFisTipi, int(FIsFaturaOdeme ? ckbNakitOdeme : ckbNakitTahsilat));
    FHareketler->SetValue(cKapali, false);
    FHareketler->SetValue(cBankaPosNo, 0);
    FHareketler->SetValue(cBorc, 0.0);
    FHareketler->SetValue(cAlacak, 0.0);
    FHareketler->SetValue(cTaksitIslemi, false);
    FSatirDegisiyor = false;
    // The columns may still be locked from a document's row that had the focus before, so they are
    // opened again for the new one.
    for (int c = 0; c < cHareketTipi; ++c)
        FHareketler->Column(c).ReadOnly = c >= cBakiye;
    TurKurallari(true);
}

// Applies what the row's kind allows: which cells can be entered and which values they start with.
// aYeni is true for a row being inserted; for a stored row the kind is locked and the amount cells
// are left alone. Does nothing unless a row is open.
void TFCariHareketIslemleri::TurKurallari(bool aYeni)
{
    const int row = FHareketler->EditRow();
    if (row < 0)
        return;
    FSatirDegisiyor = true;
    // The guard clears the flag on every way out, including the early return for stored rows; if
    // it stayed set, later edits would no longer be followed by a reload.
    const auto geri = qScopeGuard([this] { FSatirDegisiyor = false; });
    const TCKBTipi tip = TCKBTipi(FHareketler->Value(row, cFisTipi).toInt());
    FHareketler->Column(cFisTipi).Focusable = aYeni;
    const QDateTime simdi = QDateTime::currentDateTime();
    switch (tip) {
    case ckbBorcDekontu: case ckbAlacakDekontu:
    case ckbCekleTahsilat: case ckbCekleOdeme: case ckbSenetleTahsilat: case ckbSenetleOdeme:
        FHareketler->SetValue(cBankaPosNo, 0);
        FHareketler->Column(cBankaPosNo).Focusable = false;
        FHareketler->Column(cVadeTarihi).Focusable = true;
        if (aYeni)
            FHareketler->SetValue(cVadeTarihi, simdi);
        break;
    case ckbNakitTahsilat: case ckbNakitOdeme:
        // Cash has neither a terminal nor a due date, so values left from a kind chosen earlier
        // are removed.
        FHareketler->SetValue(cBankaPosNo, 0);
        FHareketler->SetValue(cVadeTarihi, QVariant());
        FHareketler->Column(cBankaPosNo).Focusable = false;
        FHareketler->Column(cVadeTarihi).Focusable = false;
        break;
    case ckbKrediKartiylaTahsilat:
        FHareketler->Column(cBankaPosNo).Focusable = aYeni;
        FHareketler->Column(cVadeTarihi).Focusable = true;
        // A new card collection starts on terminal 1 and falls due after that terminal's waiting
        // days: with 30 days, thirty days from now. On a stored row both values are kept and the
        // terminal cannot be changed.
        if (aYeni) {
            FHareketler->SetValue(cBankaPosNo, 1);
            FHareketler->SetValue(cVadeTarihi, simdi.addDays(FFaturaService->EczaneParametreleri().BankaGunSayisi1));
        }
        break;
    case ckbKrediKartiylaOdeme:
        FHareketler->SetValue(cVadeTarihi, simdi);
        FHareketler->Column(cBankaPosNo).Focusable = true;
        FHareketler->Column(cVadeTarihi).Focusable = true;
        break;
    default:
        break;
    }
    if (!aYeni)
        return;
    // A new row takes its amount on the side of its kind; the other cell is zeroed and skipped, so
    // switching from a collection to a payment leaves no credit behind.
    const bool borc = Taraf(tip) == ckbhBorc;
    FHareketler->Column(cBorc).Focusable = borc;
    FHareketler->Column(cAlacak).Focusable = !borc;
    FHareketler->SetValue(borc ? cAlacak : cBorc, 0.0);
    // Proposes what is still unpaid on the invoice. With a total of 500 and other rows of 120 and
    // 80 it fills in 300; the open row is left out of the sum, or its own amount would be taken
    // off as well. If nothing is left the result is not positive, and Post refuses it.
    if (FIsFaturaOdeme && FFaturaToplami > 0 && borc) {
        double odenen = 0;
        for (int r = 0; r < FHareketler->rowCount(); ++r)
            if (r != row)
                odenen += FHareketler->Value(r, cBorc).toDouble();
        FHareketler->SetValue(cBorc, Tools::RoundDecimal(FFaturaToplami - odenen, 2));
    } else if (!FIsFaturaOdeme || !borc) {
        FHareketler->SetValue(borc ? cBorc : cAlacak, FHareketler->Value(row, borc ? cBorc : cAlacak).toDouble());
    }
}

// Hands the caller the changed flag and, for a changed invoice payment, OK with the id of each
// listed movement under its row number: "0", "1" and so on. It runs after each load and again on
// closing, so the result matches the rows shown.
void TFCariHareketIslemleri::SonucuYaz()
{
    FFormResult->SetValue(QStringLiteral("SomethingsChanged"), FSomethingsChanged);
    if (FIsFaturaOdeme && FSomethingsChanged) {
        FFormResult->SetResult(FormResultCode::Ok);
        for (int r = 0; r < FHareketler->rowCount(); ++r)
            FFormResult->SetValue(QString::number(r), FHareketler->Value(r, cId).toInt());
    }
}

// The result is written before the base class decides on closing, so it is ready for the caller
// however the window is closed.
bool TFCariHareketIslemleri::FormCloseQuery()
{
    SonucuYaz();
    return TFRepoHareket::FormCloseQuery();
}

// --- documents ---------------------------------------------------------------------------

void TFCariHareketIslemleri::HareketinFisiniGoster()
{
    const int row = MasterGrid()->currentIndex().row();
    const int fisId = row >= 0 ? FHareketler->Value(row, cStokFisId).toInt() : 0;
    if (fisId <= 0)
        return;
    // The document's type is read from the database because the row does not hold it, and it
    // decides which window is opened. If the document no longer exists, nothing happens.
    QSqlQuery q = FCKBHareketService->ObjectManager().GetConnection().Select(
        QStringLiteral("SELECT FIS_TIPI FROM STOK_FIS WHERE ID = $1"), {fisId});
    if (!q.next())
        return;
    TBStringList l;
    l.SetValue(QStringLiteral("ID"), QString::number(fisId));
    FormMenuHelper::HareketinYeriniGoster(this, TStokFisTipi(q.value(0).toInt()), l);
}

void TFCariHareketIslemleri::HareketeAitIlaclar()
{
    const int row = MasterGrid()->currentIndex().row();
    const int fisId = row >= 0 ? FHareketler->Value(row, cStokFisId).toInt() : 0;
    if (fisId <= 0)
        return;
    QSqlQuery q = FCKBHareketService->ObjectManager().GetConnection().Select(
        QStringLiteral("SELECT FIS_TIPI, NO FROM STOK_FIS WHERE ID = $1"), {fisId});
    if (!q.next())
        return;
    // The keys must match the Q_PROPERTY names of TFCariHareketIlaclar. The document type and the
    // movement's kind together tell that window whether this is a retail sale posted as a debit
    // note, which can be repriced.
    TFRepoHareket::Execute(QStringLiteral("TFCariHareketIlaclar"), this, 0, false, false,
                           {{QStringLiteral("InitialFisId"), fisId},
                            {QStringLiteral("InitialFisTip"), q.value(0).toInt()},
                            {QStringLiteral("InitialCKBId"), FHareketler->Value(row, cId).toInt()},
                            {QStringLiteral("InitialFisNo"), q.value(1).toString()},
                            {QStringLiteral("InitialCKBTipi"), FHareketler->Value(row, cFisTipi).toInt()}},
                           fskModal);
    // The window is modal, so this runs after it has closed. Prices may have been applied there,
    // so the amounts and totals are read again.
    LoadLedger();
}

void TFCariHareketIslemleri::IslemeAitFaturalar()
{
    const int row = MasterGrid()->currentIndex().row();
    if (row < 0 || !FCari)
        return;
    TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFFaturaSec"), this,
                                   {{QStringLiteral("InitialFaturaTipi"), 1},
                                    {QStringLiteral("InitialCariID"), FCari->Id()},
                                    {QStringLiteral("InitialCKBHareketId"), FHareketler->Value(row, cId).toInt()}});
}

// Sends the listed movements, and on request the products behind them, to the report preview. The
// ledger is read again first so that the print matches the database; an account and a registered
// preview window are required.
void TFCariHareketIslemleri::btnPrintClick()
{
    if (!FCari) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Cari Seçiniz!"));
        return;
    }
    LoadLedger();
    const QString sinif = QStringLiteral("TFRaporOnizleme");
    if (!TWindowRegistry::Instance().IsRegistered(sinif)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(sinif));
        return;
    }
    TRaporVeriSeti hareketler{QStringLiteral("Rapor Hareketleri"), {}, {}};
    // One type for each visible column, in the order of TAlan.
    const QMetaType::Type tipler[cHareketTipi] = {QMetaType::QDateTime, QMetaType::QString, QMetaType::Int,
                                                  QMetaType::Bool,      QMetaType::Int,     QMetaType::QDateTime,
                                                  QMetaType::Double,    QMetaType::Double,  QMetaType::Double,
                                                  QMetaType::QString};
    for (int c = 0; c < cHareketTipi; ++c)
        hareketler.Alanlar << TRaporVeriAlani{QString::fromLatin1(kAlanlar[c]), tipler[c], 0};
    // The document links a row to its products in the default design.
    hareketler.Alanlar << TRaporVeriAlani{QString::fromLatin1(kAlanlar[cStokFisId]), QMetaType::Int, 0};
    // The values must follow the order of hareketler.Alanlar: the visible columns first, then
    // StokFisId. The kind is printed as its caption, since its number would mean nothing to a
    // reader.
    for (int r = 0; r < FHareketler->rowCount(); ++r) {
        QVariantList v;
        for (int c = 0; c < cHareketTipi; ++c)
            v << (c == cFisTipi ? QVariant(EnumCaption(TCKBTipi(FHareketler->Value(r, c).toInt()))) : FHareketler->Value(r, c));
        v << FHareketler->Value(r, cStokFisId);
        hareketler.Satirlar << v;
    }
    // The default design prints the products behind the debit notes when asked to.
    TRaporVeriSeti ilaclar{QStringLiteral("Hareket İlaçları"),
                           {{QStringLiteral("StokFisId"), QMetaType::Int, 0},
                            {QStringLiteral("StokAdi"), QMetaType::QString, 0},
                            {QStringLiteral("Miktar"), QMetaType::Double, 0},
                            {QStringLiteral("Fiyat"), QMetaType::Double, 0},
                            {QStringLiteral("Tutar"), QMetaType::Double, 0}},
                           {}};
    const bool ilacDetayi = Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                                      QStringLiteral("Listede ilaç detayı görünsün mü?"), mbYes);
    if (ilacDetayi) {
        // Uses the same dates as the list, whole days included. If the user declines, the set
        // stays empty and the preview is told so through SetNilToDetailData.
        for (const TCariHareketIslemleriStokListesiDto &u :
             CariHareketStokListesi(FCKBHareketService->ObjectManager(), FCari->Id(),
                                    QDateTime(ui->deBaslangicTarihi->Date(), QTime(0, 0)),
                                    QDateTime(ui->deBitisTarihi->Date(), QTime(23, 59, 59, 999))))
            ilaclar.Satirlar << QVariantList{u.StokFisId, u.StokAdi, u.Miktar, u.Fiyat, u.Tutar};
    }
    // The preview receives the address of this local list, not a copy. That holds because the form
    // is run modally below, before the function returns; a preview left open afterwards would read
    // freed memory. Both sets must be complete here, as later changes to them would not reach this
    // list.
    QList<TRaporVeriSeti> veriler{hareketler, ilaclar};
    std::unique_ptr<QWidget> onizleme = TWindowRegistry::Instance().Create(
        sinif, this,
        {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFCariHareketIslemleri")},
         {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Varsayılan")},
         {QStringLiteral("RaporBaslik"), KartMetni() + QStringLiteral(" Carisine Ait Hareket Listesi ")},
         {QStringLiteral("AskForTasarimAdi"), true},
         {QStringLiteral("SetNilToDetailData"), !ilacDetayi},
         {QStringLiteral("DatasetsPointer"), quintptr(&veriler)}});
    // Ownership is passed on only after the cast has succeeded. A widget of another class stays
    // with onizleme and is destroyed at the end, so it is neither leaked nor deleted twice.
    if (auto *form = qobject_cast<TFRepoForm *>(onizleme.get())) {
        onizleme.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}
