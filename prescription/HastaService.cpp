/*
 * Keeps patient cards: it creates and validates them, maintains the two history lists stored on a
 * card, and answers the searches, balances and drug lists built around a patient. Saving cleans
 * the dates first and then hands the base save to CariKartSorgu::KodluKaydet, while DegisikligiYok
 * lets callers skip a save that would write nothing. Entity searches go through the criteria of
 * GetAll; the wider lists are SQL text with a parameter list that must grow in the order of its
 * placeholders. New, Load and AddUpdateHasta work on the current entity, FEntity.
 */
#include "prescription/HastaService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsText.h"
#include "data/KayitNumarasiIslemleri.h"
#include "data/Kurum.h"
#include "platform/orm/Mapping.h"
#include "stock/StokSorgu.h"

#include <QSqlQuery>

using kalmora::orm::Condition;
using kalmora::orm::Prop;

namespace {

// The name expression that the trigram index IDX_HASTA_ADI_SOYADI_ARAMA serves.
const QString kAdSoyad = QStringLiteral("coalesce(h.ADI, '') || ' ' || coalesce(h.SOYADI, '')");

// The date editors' empty value: stored as the program's empty date.
QDateTime bosTarihiDuzelt(const QDateTime &aTarih)
{
    // Worked out once, on the first call. An invalid date and this one both become the program's
    // empty date; other dates pass unchanged.
    static const QDate editorBos = Tools::EmptyDate().addDays(-700000);
    return !aTarih.isValid() || aTarih.date() == editorBos ? Tools::EmptyDateTime() : aTarih;
}

} // namespace

THastaService::~THastaService() = default;

// The birth date gets the same empty value that the clean-up in Save would give it, so an
// untouched date does not change on saving.
void THastaService::AfterNew(THasta *aEntity)
{
    aEntity->SetDurum(true);
    aEntity->SetDogumTarihi(Tools::EmptyDateTime());
    aEntity->SetHastaTipi(htipCalisan);
}

// The base has to run first, as it makes the FEntity that receives the code.
void THastaService::New()
{
    TServiceBase::New();
    FEntity->SetKod(Generate(*FKayitNumarasiService, FKayitNumarasiAnahtari));
}

// Cleans the card's three dates before the save. DegisikligiYok repeats the same three, so a date
// added here belongs there too, or its comparison no longer sees what the save would write. A null
// card skips the clean-up and is passed on.
void THastaService::Save(THasta *aEntity)
{
    if (aEntity) {
        aEntity->SetDogumTarihi(bosTarihiDuzelt(aEntity->DogumTarihi()));
        aEntity->SetEvlilikTarihi(bosTarihiDuzelt(aEntity->EvlilikTarihi()));
        aEntity->SetOzelTarih(bosTarihiDuzelt(aEntity->OzelTarih()));
    }
    CariKartSorgu::KodluKaydet(aEntity, *FKayitNumarasiService, FKayitNumarasiAnahtari,
                               [&] { TServiceBase::Save(aEntity); });
}

// Refuses duplicates by raising EEntityAlreadyExist. A card with an identity number is checked by
// that number alone; a card without one is checked by name, and just while it is new.
void THastaService::SaveValidate(THasta *aEntity)
{
    const QString crlf = QStringLiteral("\r\n");
    if (!aEntity->TcKimlikNo().isEmpty()) {
        // The card's own id is excluded, so saving a stored card again does not collide with
        // itself.
        if (const THasta *diger = HastaKartiBul(aEntity->Id(), QString(), QString(), aEntity->TcKimlikNo()))
            throw EEntityAlreadyExist(
                aEntity->TcKimlikNo() + QStringLiteral(" numaralı TC.Kimlik Numarası ") + diger->Adi()
                    + QLatin1Char(' ') + diger->Soyadi() + QStringLiteral(" Adlı Hasta İçin Tanımlanmıştır.") + crlf
                    + QStringLiteral("Tekrar Aynı Numarayı Giremezsiniz!") + crlf + crlf
                    + QStringLiteral("\"Hasta Tanımları\" ekranından düzeltme yaparak tekrar kaydetmeyi deneyebilirsiniz."),
                QStringLiteral("T.C. Kimlik No"));
        // Leaving here is what allows two patients of one name, provided the card has a number, as
        // the message below tells the user.
        return;
    }
    // Id 0 marks a card not stored yet. A stored card without a number can be saved again although
    // another one carries its name.
    if (aEntity->Id() == 0 && HastaKartiBul(aEntity->Id(), aEntity->Adi(), aEntity->Soyadi(), QString()))
        throw EEntityAlreadyExist(aEntity->Adi() + QLatin1Char(' ') + aEntity->Soyadi()
                                      + QStringLiteral(" Adlı Hasta Zaten Tanımlı!") + crlf
                                      + QStringLiteral("Aynı İsimde Hasta Tanımlamak İçin Hastanın TC.Kimlik "
                                                       "Numarasını Giriniz!"),
                                  QStringLiteral("T.C. Kimlik No"));
}

// Tells whether a save would write nothing. It is not a pure question: the card's dates are
// cleaned on the way. A null, unsaved or detached card gives false, because there are no stored
// values to compare it with, and the callers then go on to save.
bool THastaService::DegisikligiYok(THasta *aHasta)
{
    if (!aHasta || aHasta->Id() <= 0 || !ObjectManager().IsAttached(aHasta))
        return false;
    // The save's own date clean-up counts as a change.
    aHasta->SetDogumTarihi(bosTarihiDuzelt(aHasta->DogumTarihi()));
    aHasta->SetEvlilikTarihi(bosTarihiDuzelt(aHasta->EvlilikTarihi()));
    aHasta->SetOzelTarih(bosTarihiDuzelt(aHasta->OzelTarih()));
    return ObjectManager().ChangedColumns(aHasta).isEmpty();
}

// Writes the given values to a stored card, or to a new one if aHasta is null. The work is done on
// FEntity, which is also the result. The seven fields are set without looking at what they held,
// so an empty phone number clears the old one. The empty name is refused just for a new card,
// where nullptr comes back and nothing is created.
THasta *THastaService::AddUpdateHasta(THasta *aHasta, const QString &aTCKimlikNo, const QString &aAdi,
                                      const QString &aSoyadi, const QString &aGSM, const QString &aTelNo,
                                      TKurum *aKurum, TRecHastaTipi aHastatipi)
{
    if (aHasta) {
        // The card is loaded by id and read again, so that the comparison before the save starts
        // from the stored values.
        Load(aHasta->Id());
        Refresh(FEntity);
    } else {
        if (aAdi.trimmed().isEmpty())
            return nullptr;
        New();
    }
    FEntity->SetTcKimlikNo(aTCKimlikNo);
    FEntity->SetAdi(aAdi);
    FEntity->SetSoyadi(aSoyadi);
    FEntity->SetGsm(aGSM);
    FEntity->SetTelefon2(aTelNo);
    FEntity->SetKurum(aKurum);
    FEntity->SetHastaTipi(aHastatipi);
    // A stored card that already reads so is not written (nor checked) again.
    if (!DegisikligiYok(FEntity))
        Save();
    return FEntity;
}

// Adds the line "number|date" to a history list and returns the whole list as UTF-8. Once aSinir
// lines are there, the line with the earliest date is replaced: with a limit of 2 and lines from
// March and February, the new one takes the place of February's. aSinir must be at least 1, since
// the replacing branch reads the first line.
QByteArray THastaService::ListeyeEkle(const QByteArray &aListe, const QString &aNo, const QString &aTarih, int aSinir)
{
    const QString metin = QString::fromUtf8(aListe);
    // The two-character break stands first in the pattern, so it counts as one break and leaves no
    // empty line between its halves.
    QStringList satirlar = metin.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Splitting an empty text yields one empty string, which is removed as well, so an empty list
    // starts with no lines.
    if (metin.endsWith(QLatin1Char('\n')) || metin.endsWith(QLatin1Char('\r')) || metin.isEmpty())
        satirlar.removeLast(); // the line break after the last line opens no line
    const QString no = aNo.trimmed();
    const QString kayit = no + QLatin1Char('|') + aTarih.trimmed();
    // The pair is compared, not the number alone: a known number with a new date gets a line of
    // its own. An empty number adds nothing.
    if (!no.isEmpty() && !metin.contains(kayit)) {
        if (satirlar.size() < aSinir) {
            satirlar << kayit;
        } else {
            // A line without a bar has no date. It yields an invalid QDate, which the loop passes
            // over.
            auto tarihi = [](const QString &aSatir) {
                const qsizetype bar = aSatir.indexOf(QLatin1Char('|'));
                return bar < 0 ? QDate() : Tools::myStrToDate(aSatir.mid(bar + 1));
            };
            // The first of the earliest dates; an empty first line counts as the earliest.
            qsizetype enEski = 0;
            QDate enEskiTarih = satirlar.first().isEmpty() ? Tools::EmptyDate() : tarihi(satirlar.first());
            for (qsizetype i = 1; i < satirlar.size(); ++i) {
                if (satirlar.at(i).isEmpty())
                    continue;
                const QDate t = tarihi(satirlar.at(i));
                // An invalid start gives way to the first valid date. The strict comparison keeps
                // the earlier line on a tie: for 5 May, 2 March, 2 March the index goes from 0 to
                // 1 and stays there. If no line has a valid date, the first is replaced.
                if (t.isValid() && (!enEskiTarih.isValid() || t < enEskiTarih)) {
                    enEski = i;
                    enEskiTarih = t;
                }
            }
            satirlar[enEski] = kayit;
        }
    }
    QString sonuc;
    // The last line gets its break too, which HastalariBirlestir relies on when it joins two
    // lists. Other kinds of line break in the old text are rewritten to this one.
    for (const QString &s : satirlar)
        sonuc += s + QStringLiteral("\r\n");
    return sonuc.toUtf8();
}

// Changes the card in memory; writing it is left to the caller. A null card is ignored.
void THastaService::HastaEReceteNoEkleDuzelt(THasta *aHasta, const QString &aEReceteNo, const QString &aReceteTarih)
{
    if (aHasta)
        aHasta->SetEReceteNo(ListeyeEkle(aHasta->EReceteNo(), aEReceteNo, aReceteTarih, EReceteNoSiniri));
}

void THastaService::HastaTeslimEkleDuzelt(THasta *aHasta, const QString &aTeslimTc, const QString &aReceteTarih)
{
    if (aHasta)
        aHasta->SetTeslimTc(ListeyeEkle(aHasta->TeslimTc(), aTeslimTc, aReceteTarih, TeslimTcSiniri));
}

// Updates both lists, then saves once if something changed. ListeyeEkle rebuilds a list in its own
// format byte for byte when nothing is added, so a repeated call finds no difference.
void THastaService::SilinenHastaBilgisiEkleDuzelt(THasta *aHasta, const QString &aEReceteNo, const QString &aTeslimTc,
                                                  const QString &aReceteTarih)
{
    if (!aHasta)
        return;
    HastaEReceteNoEkleDuzelt(aHasta, aEReceteNo, aReceteTarih);
    HastaTeslimEkleDuzelt(aHasta, aTeslimTc, aReceteTarih);
    // A card the lists left as it was has nothing to write.
    if (!DegisikligiYok(aHasta))
        Save(aHasta);
}

// Finds another card than HID, by number if one is given and by name otherwise. The names are
// ignored as soon as HTCNo is filled. An empty name part adds no condition.
THasta *THastaService::HastaKartiBul(int HID, const QString &HAdi, const QString &HSAdi, const QString &HTCNo)
{
    auto c = GetAll().Where(Prop(QStringLiteral("Id")) != HID);
    if (!HTCNo.isEmpty()) {
        c.Where(Prop(QStringLiteral("TcKimlikNo")) == HTCNo);
    } else {
        // Names compare without regard to case, by Turkish rules.
        if (!HAdi.isEmpty())
            c.Where(Prop(QStringLiteral("Adi")).SameText(HAdi));
        if (!HSAdi.isEmpty())
            c.Where(Prop(QStringLiteral("Soyadi")).SameText(HSAdi));
    }
    return CariKartSorgu::Ilki(c);
}

// An empty number adds no condition, so the pick is then made from all cards.
THasta *THastaService::GetHastaByTCNo(const QString &aTCNo)
{
    auto c = GetAll();
    if (!aTCNo.isEmpty())
        c.Where(Prop(QStringLiteral("TcKimlikNo")) == aTCNo);
    return CariKartSorgu::Ilki(c);
}

// Several cards may share the value. Ordering by Id makes the pick repeatable, and Take(1) leaves
// UniqueResult at most one row.
THasta *THastaService::GetHastaByFBID(int aFBID)
{
    return GetAll()
        .Where(Prop(QStringLiteral("FbId")) == aFBID)
        .OrderBy(QStringLiteral("Id"), false)
        .Take(1)
        .UniqueResult();
}

THasta *THastaService::GetFirstHasta()
{
    return CariKartSorgu::AdSirasi(GetAll()).Take(1).UniqueResult();
}

// Where the split leaves no surname, the text is looked for in the first name alone, while
// SearchByAdiSoyadiGetAll then tries the surname too.
THasta *THastaService::SearchByAdiSoyadiGetFirst(const QString &aAdiSoyadi)
{
    QString adi, soyadi;
    Tools::GetAdiSAdi(aAdiSoyadi.trimmed(), adi, soyadi);
    auto c = GetAll().Where(CariKartSorgu::Iceren(QStringLiteral("Adi"), adi));
    if (!soyadi.isEmpty())
        c.Where(CariKartSorgu::Iceren(QStringLiteral("Soyadi"), soyadi));
    return CariKartSorgu::AdSirasi(c).Take(1).UniqueResult();
}

// Without a first name after the split no condition is added, and the whole list comes back in
// name order.
QList<THasta *> THastaService::SearchByAdiSoyadiGetAll(const QString &aAdiSoyadi)
{
    QString adi, soyadi;
    Tools::GetAdiSAdi(aAdiSoyadi.trimmed(), adi, soyadi);
    auto c = GetAll();
    // The name's index narrows the rows first: a part of the first name or
    // of the surname is a part of the whole name.
    auto adSoyad = [](const QString &aText) {
        // PostgreSQL uses an expression index just for a matching expression, so this text cannot
        // be reworded freely.
        return Condition::Sql(QStringLiteral("upper(coalesce({Adi}, '') || ' ' || coalesce({Soyadi}, '')) LIKE upper(?)"),
                              {StokSorgu::LikeDeseni(aText, estContains)});
    };
    // The whole-name conditions are not enough by themselves. For "Ali Kaya" a patient called Kaya
    // Ali would pass them; the conditions on the separate columns reject that card.
    if (!adi.isEmpty() && !soyadi.isEmpty())
        c.Where(adSoyad(adi) && adSoyad(soyadi) && CariKartSorgu::Iceren(QStringLiteral("Adi"), adi)
                && CariKartSorgu::Iceren(QStringLiteral("Soyadi"), soyadi));
    else if (!adi.isEmpty())
        c.Where(adSoyad(adi) && (CariKartSorgu::Iceren(QStringLiteral("Adi"), adi) || CariKartSorgu::Iceren(QStringLiteral("Soyadi"), adi)));
    return CariKartSorgu::AdSirasi(c).List();
}

QList<THasta *> THastaService::SearchByTCNoGetAll(const QString &aTCNo)
{
    auto c = GetAll();
    if (!aTCNo.isEmpty())
        c.Where(Prop(QStringLiteral("TcKimlikNo")).Like(StokSorgu::LikeDeseni(aTCNo, estStartsWith)));
    return CariKartSorgu::AdSirasi(c).List();
}

QList<THasta *> THastaService::SearchByTeslimTCNoGetAll(const QString &aTCNo)
{
    // The column holds bytes, so it is decoded to text before LIKE can be applied. A NULL list is
    // read as empty text.
    return CariKartSorgu::AdSirasi(
               GetAll().Where(Condition::Sql(QStringLiteral("convert_from(coalesce({TeslimTc}, ''::bytea), 'UTF8') LIKE ?"),
                                             {StokSorgu::LikeDeseni(aTCNo, estStartsWith)})))
        .List();
}

// A null institution selects the patients who have none. In GetBrowseListSorgusu, by contrast,
// null means no filter.
kalmora::orm::Criteria<THasta> THastaService::GetAllInKurum(const TKurum *aKurum)
{
    auto c = GetAll();
    if (aKurum)
        c.Where(Condition::Sql(QStringLiteral("{Kurum} = ?"), {aKurum->Id()}));
    else
        c.Where(Condition::Sql(QStringLiteral("{Kurum} IS NULL")));
    return c;
}

kalmora::orm::Criteria<THasta> THastaService::Search(int aKurumID, const QString &aSearchField,
                                                     const QString &aSearchText, int aSearchExpression)
{
    auto c = GetAll();
    // As in GetAllInKurum, an id of 0 or less stands for patients without an institution.
    if (aKurumID > 0)
        c.Where(Condition::Sql(QStringLiteral("{Kurum} = ?"), {aKurumID}));
    else
        c.Where(Condition::Sql(QStringLiteral("{Kurum} IS NULL")));
    // The values 0 to 2 are moved up by one to the search types 1 to 3 that LikeDeseni takes. Any
    // other value, or an empty text, leaves just the institution filter.
    if (!aSearchText.isEmpty() && aSearchExpression >= 0 && aSearchExpression <= 2)
        c.Where(Prop(aSearchField).ILike(StokSorgu::LikeDeseni(aSearchText, aSearchExpression + 1)));
    return c;
}

// Lists the patient, the head of the family and whoever has one of the two as head. For patient 7
// with head 3, that is cards 3 and 7 and the cards whose head is 3 or 7. A patient without a head
// stands in as its own, so both ids are then equal.
TCariSecimDtoList THastaService::GetAileFertleri(const THasta *aHasta)
{
    if (!aHasta)
        return {};
    const int id = aHasta->Id();
    const int reis = aHasta->AileReisi() ? aHasta->AileReisi()->Id() : id;
    TBrowseSorgu s;
    s.Sql = QStringLiteral("SELECT h.CARI_ID, h.TC_KIMLIK_NO, h.ADI, h.SOYADI, %1 FROM HASTA h "
                           "WHERE h.CARI_ID IN (?, ?) OR h.AILE_REISI_CARI_ID IN (?, ?) "
                           "ORDER BY h.ADI, h.SOYADI, h.CARI_ID")
                .arg(CariKartSorgu::BakiyeIfadesi(QStringLiteral("h.CARI_ID")));
    s.Params << id << reis << id << reis;
    TCariSecimDtoList list;
    for (const auto &r : CariKartSorgu::Satirlar(*FManager, s))
        list.append({r.Value(0).toInt(), r.Value(1).toString(), r.Value(2).toString(), r.Value(3).toString(),
                     QStringLiteral("Hasta"), r.Value(4).toDouble()});
    return list;
}

// Compares month and day and leaves the year out: 14 March 2020 counts the patients born on 14
// March of any year.
int THastaService::GetDoganHastaSayisi(const QDate &aDogumTarih)
{
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT count(*) FROM HASTA WHERE extract(month FROM DOGUM_TARIHI) = ? "
                                           "AND extract(day FROM DOGUM_TARIHI) = ?"),
                            {aDogumTarih.month(), aDogumTarih.day()})
        .toInt();
}

void THastaService::GetBorcAlacak(const THasta *aHasta, double &aBorc, double &aAlacak, const QDateTime &aBasTar,
                                  const QDateTime &aBitTar)
{
    // A null patient is passed on as id 0.
    CariKartSorgu::GetBorcAlacak(*FManager, aHasta ? aHasta->Id() : 0, aBorc, aAlacak, aBasTar, aBitTar, true);
}

// Debit less credit, so a patient who owes has a positive balance: 150 against 100 gives 50.
double THastaService::GetBakiye(const THasta *aHasta, const QDateTime &aBasTar, const QDateTime &aBitTar)
{
    double borc = 0;
    double alacak = 0;
    GetBorcAlacak(aHasta, borc, alacak, aBasTar, aBitTar);
    return borc - alacak;
}

// One row for each doctor, with the date of the latest prescription document. ORDER BY refers to
// columns by position, so reordering the SELECT list changes the sorting: now latest date first,
// then doctor id.
QList<kalmora::orm::ResultRow> THastaService::GetHastaninDoktorlari(int aHastaId)
{
    TBrowseSorgu s;
    s.Sql = QStringLiteral(
        "SELECT r.DOKTOR_CARI_ID AS \"DoktorId\", max(f.TARIH) AS \"IslemTarih\", "
        "coalesce(d.ADI, '') || ' ' || coalesce(d.SOYADI, '') AS \"DoktorIsmi\" "
        "FROM RECETE r JOIN STOK_FIS f ON f.ID = r.STOK_FIS_ID JOIN DOKTOR d ON d.CARI_ID = r.DOKTOR_CARI_ID "
        "WHERE r.HASTA_CARI_ID = ? AND r.DOKTOR_CARI_ID > 0 "
        "GROUP BY r.DOKTOR_CARI_ID, d.ADI, d.SOYADI ORDER BY 2 DESC, 1");
    s.Params << aHastaId;
    return CariKartSorgu::Satirlar(*FManager, s);
}

QList<kalmora::orm::ResultRow> THastaService::GetHastaninIlacBitimBilgileri(int aHastaId)
{
    // The documents of the patient as dbo.GetCariIdFromRecete finds them
    // (a prescription by its patient, a retail sale or owed drug by its
    // account), written as a join rather than a call per row.
    TBrowseSorgu s;
    s.Sql = QStringLiteral(
        "SELECT sh.STOK_ID AS \"StokId\", sh.ID AS \"stokHareketId\", st.BARKOD_1 AS \"Barkod1\", "
        "st.URUN_ADI AS \"UrunAdi\", sh.ILAC_BITIM_TARIHI AS \"IlacBitimTarihi\", sh.MIKTAR AS \"Miktar\", "
        "sh.BRUT_FIYAT AS \"BrutFiyat\", sh.TUTAR AS \"Tutar\" "
        "FROM STOK_FIS f JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID JOIN STOK st ON st.ID = sh.STOK_ID "
        "WHERE sh.ILAC_BITIM_TARIHI > ? "
        "AND ((f.FIS_TIPI = 3 AND EXISTS (SELECT 1 FROM RECETE r WHERE r.STOK_FIS_ID = f.ID AND r.HASTA_CARI_ID = ?)) "
        "OR (f.FIS_TIPI IN (2, 9) AND f.CARI_ID = ?)) "
        "ORDER BY sh.ILAC_BITIM_TARIHI DESC, sh.ID DESC");
    // The strict comparison leaves out lines that hold the empty date as their end. The patient's
    // id is given twice, once for prescriptions and once for the document types 2 and 9.
    s.Params << kalmora::orm::EmptyDateTime() << aHastaId << aHastaId;
    return CariKartSorgu::Satirlar(*FManager, s);
}

// Builds the statement of the patient list without running it; GetBrowseListAsCursor runs it.
// Parameters are bound by position, so a filter's values must be added at the point where its
// placeholders join the text.
TBrowseSorgu THastaService::GetBrowseListSorgusu(const TKurum *aKurum, const QString &aSearchText,
                                                 bool aOnlyAileReisleri, bool aOnlyBorcIlaciOlanlar,
                                                 const QString &aDurumTipi, TEntitySearchColumn aSearchColumn,
                                                 TEntitySearchType aSearchType, bool aKolonlaraGoreAra,
                                                 bool aBakiyesiOlanlar) const
{
    // The balance expression is written out in both the column and the filter, because WHERE
    // cannot refer to a column alias of the same SELECT.
    const QString bakiye = CariKartSorgu::BakiyeIfadesi(QStringLiteral("h.CARI_ID"));
    TBrowseSorgu s;
    s.Sql = QStringLiteral(
                "SELECT h.CARI_ID AS \"Id\", h.ADI AS \"Adi\", h.SOYADI AS \"Soyadi\", h.UNVANI AS \"Unvani\", "
                "h.TC_KIMLIK_NO AS \"No\", h.DOGUM_TARIHI AS \"DogumTarihi\", h.NOTLAR AS \"Notlar\", "
                "k.CARI_ID AS \"KurumId\", k.ADI AS \"Kurum\", %1 AS \"BAKIYE\", "
                "(SELECT coalesce(SUM(f.TOPLAM), 0) FROM STOK_FIS f WHERE f.CARI_ID = h.CARI_ID AND f.FIS_TIPI = 9) "
                "AS \"BORCBAKIYE\" "
                "FROM HASTA h JOIN CARIBASE cb ON cb.ID = h.CARI_ID LEFT JOIN KURUM k ON k.CARI_ID = h.KURUM_CARI_ID "
                "WHERE true")
                .arg(bakiye);
    CariKartSorgu::DurumFiltresi(s.Sql, s.Params, QStringLiteral("cb.DURUM"), aDurumTipi);
    if (aOnlyAileReisleri)
        s.Sql += QStringLiteral(" AND h.AILE_REISI_CARI_ID IS NULL "
                                "AND NOT EXISTS (SELECT 1 FROM HASTA u WHERE u.AILE_REISI_CARI_ID = h.CARI_ID)");
    if (aKurum) {
        s.Sql += QStringLiteral(" AND h.KURUM_CARI_ID = ?");
        s.Params << aKurum->Id();
    }
    // The join asks for at least one line, so an owed-drug document without lines does not count.
    if (aOnlyBorcIlaciOlanlar)
        s.Sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM STOK_FIS f JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID "
                                "WHERE f.CARI_ID = h.CARI_ID AND f.FIS_TIPI = 9)");
    if (aBakiyesiOlanlar)
        s.Sql += QStringLiteral(" AND %1 > 0").arg(bakiye);
    if (aKolonlaraGoreAra) {
        // Indexed by the search column's enum value. The empty first entry stands for escNone, and
        // the order must follow the enum. The test below keeps the index within the list.
        static const QStringList kolonlar{{}, QStringLiteral("h.ADI"), QStringLiteral("h.SOYADI"),
                                          QStringLiteral("h.TC_KIMLIK_NO")};
        if (!aSearchText.isEmpty() && aSearchType != estNone && aSearchColumn > escNone && aSearchColumn <= escTcKimlik)
            s.Sql += QStringLiteral(" AND ")
                + CariKartSorgu::Kosul(kolonlar.at(aSearchColumn), aSearchText, aSearchType, s.Params);
    } else {
        const QStringList words = CariKartSorgu::Kelimeler(aSearchText, QLatin1Char(' '));
        if (words.size() == 1) {
            const QString w = words.first();
            // The first part is what the indexes of the whole name and of
            // the identity number answer; the second is the rule itself.
            const QString adSoyad = CariKartSorgu::Icerir(kAdSoyad, w, s.Params);
            // Added between the Icerir calls on purpose, as those append their own value. The
            // order is then whole name, number, first name, surname, number, just as the
            // placeholders stand in the text.
            s.Params << StokSorgu::LikeDeseni(w, estContains);
            const QString adi = CariKartSorgu::Icerir(QStringLiteral("h.ADI"), w, s.Params);
            const QString soyadi = CariKartSorgu::Icerir(QStringLiteral("h.SOYADI"), w, s.Params);
            s.Params << StokSorgu::LikeDeseni(w, estContains);
            s.Sql += QStringLiteral(" AND (%1 OR h.TC_KIMLIK_NO LIKE ?) AND (%2 OR %3 OR h.TC_KIMLIK_NO LIKE ?)")
                         .arg(adSoyad, adi, soyadi);
        } else if (words.size() > 1) {
            // Only the first and the last word are used: "Ayşe Nur Kaya" looks for Ayşe in the
            // first name and Kaya in the surname. The whole-name conditions again serve the index,
            // and the four calls keep the order of the text below.
            const QString ilk = CariKartSorgu::Icerir(kAdSoyad, words.first(), s.Params);
            const QString son = CariKartSorgu::Icerir(kAdSoyad, words.last(), s.Params);
            const QString adi = CariKartSorgu::Icerir(QStringLiteral("h.ADI"), words.first(), s.Params);
            const QString soyadi = CariKartSorgu::Icerir(QStringLiteral("h.SOYADI"), words.last(), s.Params);
            s.Sql += QStringLiteral(" AND %1 AND %2 AND %3 AND %4").arg(ilk, son, adi, soyadi);
        }
    }
    s.Sql += QStringLiteral(" ORDER BY h.ADI, h.SOYADI, h.CARI_ID");
    return s;
}

QList<kalmora::orm::ResultRow> THastaService::GetBrowseListAsCursor(
    const TKurum *aKurum, const QString &aSearchText, bool aOnlyAileReisleri, bool aOnlyBorcIlaciOlanlar,
    const QString &aDurumTipi, TEntitySearchColumn aSearchColumn, TEntitySearchType aSearchType,
    bool aKolonlaraGoreAra, bool aBakiyesiOlanlar)
{
    return CariKartSorgu::Satirlar(*FManager, GetBrowseListSorgusu(aKurum, aSearchText, aOnlyAileReisleri,
                                                                   aOnlyBorcIlaciOlanlar, aDurumTipi, aSearchColumn,
                                                                   aSearchType, aKolonlaraGoreAra, aBakiyesiOlanlar));
}

// Fills the selection window's list. Unlike in the browse list, the words are separated by a
// semicolon, so a first name of two words can be typed as it is.
TCariSecimDtoList THastaService::GetSecimListAll(const QString &aSearchText, TCariSecimDtoList *aInitialResultList)
{
    TBrowseSorgu s;
    s.Sql = QStringLiteral("SELECT h.CARI_ID, h.TC_KIMLIK_NO, h.ADI, h.SOYADI, %1 FROM HASTA h WHERE true")
                .arg(CariKartSorgu::BakiyeIfadesi(QStringLiteral("h.CARI_ID")));
    const QStringList words = CariKartSorgu::Kelimeler(aSearchText, QLatin1Char(';'));
    if (words.size() == 1) {
        const QString adi = CariKartSorgu::Icerir(QStringLiteral("h.ADI"), words.first(), s.Params);
        const QString soyadi = CariKartSorgu::Icerir(QStringLiteral("h.SOYADI"), words.first(), s.Params);
        s.Params << StokSorgu::LikeDeseni(words.first(), estContains);
        s.Sql += QStringLiteral(" AND (%1 OR %2 OR h.TC_KIMLIK_NO LIKE ?)").arg(adi, soyadi);
    } else if (words.size() > 1) {
        // The first part is looked for in the first name and the number, the second in the
        // surname; further parts are ignored. The conditions are joined by OR, so one match is
        // enough.
        const QString adi = CariKartSorgu::Icerir(QStringLiteral("h.ADI"), words.first(), s.Params);
        const QString soyadi = CariKartSorgu::Icerir(QStringLiteral("h.SOYADI"), words.at(1), s.Params);
        s.Params << StokSorgu::LikeDeseni(words.first(), estContains);
        s.Sql += QStringLiteral(" AND (%1 OR %2 OR h.TC_KIMLIK_NO LIKE ?)").arg(adi, soyadi);
    }
    s.Sql += QStringLiteral(" ORDER BY h.SOYADI, h.ADI, h.CARI_ID");
    // The columns are read by position, so this must change together with the SELECT list above.
    return CariKartSorgu::SecimListesi(*FManager, s, aInitialResultList, [](const kalmora::orm::ResultRow &r) {
        return TCariSecimDto{r.Value(0).toInt(), r.Value(1).toString(), r.Value(2).toString(), r.Value(3).toString(),
                             QStringLiteral("Hasta"), r.Value(4).toDouble()};
    });
}

void THastaService::SetAllActive()
{
    CariKartSorgu::TumunuAktifYap(*FManager, QStringLiteral("HASTA"));
}

// Deletes by document id with plain SQL. HastalariBirlestir calls it ahead of DeleteStokFisById.
void THastaService::DeleteBorcIlacById(int aFisId)
{
    StokSorgu::Yaz(*FManager, QStringLiteral("DELETE FROM BORC_ILAC WHERE STOK_FIS_ID = ?"), {aFisId});
}

void THastaService::DeleteStokFisById(int aFisId)
{
    StokSorgu::Yaz(*FManager, QStringLiteral("DELETE FROM STOK_FIS WHERE ID = ?"), {aFisId});
}

// The drugs dispensed on the patient's prescriptions, oldest first. Lines are reached through
// RECETE, so retail sales are not among them, unlike in GetHastaninIlacBitimBilgileri.
std::vector<TStokHareketiDto> THastaService::GetHastaninAldigiIlaclar(int aHastaId)
{
    // The statement goes straight to the connection, hence $1 where the helper calls use a
    // question mark. The column list and the reader below are a pair from StokSorgu, so the list
    // is taken unchanged.
    QSqlQuery q = FManager->GetConnection().Select(
        QStringLiteral("SELECT ") + StokSorgu::DagitilanIlacSutunlari()
            + QStringLiteral(" FROM RECETE r JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = r.STOK_FIS_ID "
                             "JOIN STOK s ON s.ID = sh.STOK_ID WHERE r.HASTA_CARI_ID = $1 ORDER BY sh.ISLEM_TARIHI, sh.ID"),
        {aHastaId});
    return StokSorgu::DagitilanIlaclar(q);
}
