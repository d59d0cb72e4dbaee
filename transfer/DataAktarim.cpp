/*
 * Drives a transfer run in two phases: AraVeritabaniniHazirla fills the interim tables, then
 * AdimlariCalistir reads the settings the steps share and calls the 23 steps through Adim. Errors
 * of the copy reach the caller as exceptions, while errors of the steps end in FAbortProcess and
 * the log, so the second phase reports by its return value. FDurdur may be set from another
 * thread; the run notices it between steps and at each row report. An insert handler stamps new
 * entities while the steps run.
 */
#include "transfer/DataAktarim.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/Interaction.h"
#include "data/EntityBase.h"
#include "platform/orm/Events.h"
#include "platform/orm/ObjectManager.h"
#include "transfer/AraVeritabani.h"
#include "transfer/FirebirdVeritabani.h"

#include <QFile>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

using kalmora::orm::EntityEventArgs;
using kalmora::orm::EventKind;
using kalmora::orm::ModelEvents;

namespace {

// The run whose thread saves an entity now: only its inserts get the
// transfer's stamp; saves of other threads keep theirs.
thread_local const TDataAktarim *t_calisan = nullptr;

// Stamps every entity the run inserts with creator user 1 and the run's
// start; subscribed after any other handler, so its values are the ones
// stored. Undone with the object.
class TAktarimDamgasi {
public:
    // Lives on the run's thread for as long as the steps do. t_calisan is set before the handler
    // is subscribed, so the handler finds the run from its first insert on.
    explicit TAktarimDamgasi(const TDataAktarim &aAktarim)
    {
        t_calisan = &aAktarim;
        // The hook may be empty when no wiring installed it; the run then has no program handlers
        // to switch.
        if (*TDataAktarim::ProgramOlaylari)
            (*TDataAktarim::ProgramOlaylari)(true);
        FId = ModelEvents::Default().Subscribe(EventKind::BeforeInsert, [](EntityEventArgs &aArgs) {
            if (!t_calisan)
                return;
            // A failing stamp is told and the insert goes on.
            try {
                // An entity of another base gets no stamp but still counts as an insert for the
                // gauge.
                if (auto *e = dynamic_cast<TEntityBase *>(&aArgs.Object)) {
                    e->SetCreatorUserId(1);
                    e->SetCreationTime(t_calisan->DamgaZamani());
                }
                t_calisan->EklemeOldu();
            } catch (const std::exception &ex) {
                const auto *k = dynamic_cast<const Exception *>(&ex);
                Tools::Interaction().Message(TMessageKind::Error, QStringLiteral("Hata"),
                                             QStringLiteral("HATA #01 - ") + aArgs.Class.ClassName() + QStringLiteral("\r\r")
                                                 + (k ? k->Message() : QString::fromUtf8(ex.what())),
                                             0);
            }
        });
    }
    // The run's handler goes before the program's handlers come back, so the two do not both act
    // on one insert.
    ~TAktarimDamgasi()
    {
        ModelEvents::Default().Unsubscribe(FId);
        t_calisan = nullptr;
        if (*TDataAktarim::ProgramOlaylari)
            (*TDataAktarim::ProgramOlaylari)(false);
    }
    // A copy would unsubscribe the same FId a second time and switch the program's handlers on too
    // early.
    TAktarimDamgasi(const TAktarimDamgasi &) = delete;
    TAktarimDamgasi &operator=(const TAktarimDamgasi &) = delete;

private:
    int FId = 0;
};

} // namespace

const QStringList &TDataAktarim::AdimAdlari()
{
    // Step n has its name at index n - 1, so the order here must follow the numbers in
    // AdimlariCalistir and the count must equal AdimSayisi.
    static const QStringList adlar{
        QStringLiteral("CreateInitialEntities"),     QStringLiteral("KullaniciAktar"),
        QStringLiteral("SehirIlceAktar"),            QStringLiteral("ParametreleriYenile"),
        QStringLiteral("StokGruplariniAktar"),       QStringLiteral("StokAktar"),
        QStringLiteral("DoktorGruplariniAktar"),     QStringLiteral("DoktorAktar"),
        QStringLiteral("CariGruplariniAktar"),       QStringLiteral("CariAktar"),
        QStringLiteral("KurumGruplariniAktar"),      QStringLiteral("KurumAktar"),
        QStringLiteral("HastaGruplariniAktar"),      QStringLiteral("HastaKartsizCariAktar"),
        QStringLiteral("HastaAktar"),                QStringLiteral("AyniKodaSahipCarileriDuzenle"),
        QStringLiteral("EczaneParametleriAktar"),    QStringLiteral("ProgramParametreleriAktar"),
        QStringLiteral("AyarTablosunuGuncelle"),     QStringLiteral("DefKurumTanimla"),
        QStringLiteral("TevziTipAktar"),             QStringLiteral("ReceteleriAktar"),
        QStringLiteral("AktarilanReceteleriSil")};
    return adlar;
}

const QString TDataAktarim::DurdurulduMesaji = QStringLiteral("Aktarım durduruldu.");

TDataAktarim::TDataAktarim() = default;
TDataAktarim::~TDataAktarim() = default;

void TDataAktarim::AddLog(const QString &aMetin)
{
    const QString satir = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + u' ' + aMetin;
    FLog << satir;
    if (FGeriBildirim.Log)
        FGeriBildirim.Log(satir);
    if (FLogDosyasi.isEmpty())
        return;
    // The whole log after every line, so that it shows how far a run came.
    QSaveFile f(FLogDosyasi);
    // QSaveFile replaces the old file only at commit, so a run killed while writing leaves the
    // previous log whole. A file that cannot be opened is passed over; the line is still in FLog.
    if (f.open(QIODevice::WriteOnly)) {
        f.write(FLog.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        f.commit();
    }
}

QByteArray TDataAktarim::SorunListesiMetni(const QStringList &aSatirlar)
{
    QString metin = aSatirlar.join(QString());
    // CR LF is first brought down to CR, otherwise the next replacement would double its LF.
    // "A\r\nB\rC" becomes "A\rB\rC" and then "A\r\nB\r\nC".
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    metin.replace(u'\r', QStringLiteral("\r\n"));
    return metin.toUtf8();
}

QHash<int, int> TDataAktarim::StokHaritasi() const
{
    // Built from what the product step left, so it is empty before that step. The next
    // AdimlariCalistir clears the source; until then the map can be asked for after the run as
    // well. Should an old id occur twice, the later entry wins.
    QHash<int, int> harita;
    harita.reserve(FAcilisStoklari.size());
    for (const TAcilisStogu &s : FAcilisStoklari)
        harita.insert(s.FbId, s.StokId);
    return harita;
}

int TDataAktarim::GetKDV(int aEskiSinif) const
{
    // The class is used directly as an index into the four rates. With rates 0, 1, 10 and 20 read
    // from FIRMA, class 2 gives 10 and class 4 raises.
    if (aEskiSinif < 0 || aEskiSinif > 3)
        throw Exception(QStringLiteral("Tanımsız KDV sınıfı: %1").arg(aEskiSinif));
    return FKdv[aEskiSinif];
}

void TDataAktarim::Durdur()
{
    // The flag must be set before the cancel: the cancelled statement fails in the run's thread,
    // and Adim looks at the flag to log a stop instead of the database's error.
    FDurdur = true;
    FIptal.IptalEt();
}

void TDataAktarim::DurdurulduysaDur() const
{
    // Leaves by exception, so a stop unwinds a step from any depth up to the catch in Adim.
    if (FDurdur)
        throw Exception(DurdurulduMesaji);
}

void TDataAktarim::SatirIlerle(qint64 aSatir, qint64 aToplam)
{
    // The gauge moves first, then the stop is checked; a row loop calling this therefore ends at
    // the row it has just reported.
    if (FGeriBildirim.SatirGostergesi)
        FGeriBildirim.SatirGostergesi(aSatir, aToplam);
    DurdurulduysaDur();
}

void TDataAktarim::AraVeritabaniniHazirla(TFirebirdVeritabani &aKaynak, QSqlDatabase &aDb)
{
    AddLog(QStringLiteral("Ara veritabanı hazırlanıyor"));
    TAraVeritabani::TIlerleme ilerleme;
    ilerleme.Tablo = [this](const QString &aTablo, int aSira, int aSayi) {
        if (FGeriBildirim.KopyaBasligi)
            FGeriBildirim.KopyaBasligi(TAraVeritabani::EskiAdi(aTablo));
        if (FGeriBildirim.KopyaTabloGostergesi)
            FGeriBildirim.KopyaTabloGostergesi(aSira, aSayi);
        AddLog(TAraVeritabani::EskiAdi(aTablo));
    };
    ilerleme.Satir = [this](qint64 aSatir, qint64 aToplam) {
        if (FGeriBildirim.KopyaSatirGostergesi)
            FGeriBildirim.KopyaSatirGostergesi(aSatir, aToplam);
    };
    // Polled by the copy in the run's thread while Durdur may write the flag from another, hence
    // the atomic load.
    ilerleme.Durdur = [this] { return FDurdur.load(); };
    // Emptied for each copy, so that a second one does not report the first one's characters
    // again.
    FKarakterSorunlari.clear();
    ilerleme.Degistirildi = [this](const QString &aTablo, const QString &aAnahtar, const QString &aKolon) {
        AddLog(QStringLiteral("Windows-1254 karşılığı olmayan karakter değiştirildi: %1, %2, %3").arg(aTablo, aAnahtar, aKolon));
        FKarakterSorunlari << QStringLiteral("Tablo: %1\rKayıt: %2\rAlan: %3\rWindows-1254 karşılığı olmayan karakter "
                                             "değiştirildi.\r\r").arg(aTablo, aAnahtar, aKolon);
    };
    // An exception from the copy passes straight to the caller, and the closing log line is then
    // not written.
    TAraVeritabani::Kopyala(aKaynak, aDb, ilerleme);
    AddLog(QStringLiteral("Ara veritabanı hazır"));
}

// Wraps one step: gauge, stop check, fresh object manager, body, and the turning of exceptions
// into the abort flag and a log line. Nothing derived from std::exception leaves it, so
// AdimlariCalistir can call the steps one after another without testing results.
void TDataAktarim::Adim(int aNumara, const std::function<void()> &aGovde, bool aSatirAdimi)
{
    if (FAbortProcess)
        return;
    if (FGeriBildirim.AdimGostergesi)
        FGeriBildirim.AdimGostergesi(aNumara, AdimSayisi);
    // Otherwise an error before the step's first row would be logged with the last id of an
    // earlier step.
    FGecerliId.clear();
    try {
        // Inside the try, so a stop asked between two steps is logged and aborts the run like an
        // error in the body.
        DurdurulduysaDur();
        if (aNumara == FHataliAdim)
            throw Exception(QStringLiteral("Denetim için hatalı adım: %1").arg(AdimAdlari().at(aNumara - 1)));
        // What earlier steps left in the object manager goes: every flush
        // would walk it again. The steps keep ids between them, never objects.
        FManager->Clear();
        aGovde();
    } catch (const std::exception &e) {
        FAbortProcess = true;
        // After a stop, what failed is the statement the stop cancelled.
        const QString metin = FDurdur ? DurdurulduMesaji
            : dynamic_cast<const Exception *>(&e) ? static_cast<const Exception &>(e).Message()
                                                  : QString::fromUtf8(e.what());
        // Row steps add the old row's id, such as "ID: 512", to tell which record failed. Steps
        // called with aSatirAdimi false log the message alone.
        if (aSatirAdimi && !FGecerliId.isEmpty())
            AddLog(metin + QStringLiteral("\rID: ") + FGecerliId);
        else
            AddLog(metin);
    }
}

bool TDataAktarim::AdimlariCalistir(QSqlDatabase &aDb, kalmora::orm::ObjectManager &aManager)
{
    FDb = aDb;
    FManager = &aManager;
    // The results of an earlier run are reset here, but not FLog, which already holds the lines of
    // the copy.
    FAbortProcess = false;
    FAktarimTarihi = QDateTime::currentDateTime();
    FKullaniciDictionary.clear();
    FAileReisiList.clear();
    FAcilisStoklari.clear();
    AddLog(QStringLiteral("Başlangıç"));
    try {
        QSqlQuery q(FDb);
        if (!q.exec(QStringLiteral("SELECT KDV0, KDV1, KDV2, KDV3 FROM kalmora_fb.FIRMA ORDER BY ID LIMIT 1")))
            throw Exception(q.lastError().text());
        // Without a FIRMA row the rates keep the values they had.
        if (q.next())
            for (int i = 0; i < 4; ++i)
                FKdv[i] = q.value(i).toInt();
        if (!q.exec(QStringLiteral("SELECT EXTRAINFO FROM kalmora_fb.AYAR ORDER BY ID LIMIT 1")))
            throw Exception(q.lastError().text());
        TBStringList ayar;
        if (q.next())
            ayar.SetText(q.value(0).toString());
        bool ok = false;
        // A missing or non-numeric SuiValue gives user id 0 and does not abort the run.
        FSuperUserId = ayar.Values(QStringLiteral("SuiValue")).trimmed().toInt(&ok);
        if (!ok)
            FSuperUserId = 0;
    } catch (const std::exception &e) {
        // No early return: with the flag set each Adim below returns at once, and the clean-up at
        // the end still runs.
        FAbortProcess = true;
        AddLog(FDurdur ? DurdurulduMesaji : QString::fromUtf8(e.what()));
    }

    {
        // The block limits the stamp to the steps; the program's handlers are back before the
        // closing lines below.
        const TAktarimDamgasi damga(*this);
        Adim(1, [this] { CreateInitialEntities(); }, false);
        Adim(2, [this] { KullaniciAktar(); });
        Adim(3, [this] { SehirIlceAktar(); }, false);
        // The parameter cache is the program's (GUI thread, old database);
        // the program starts again on the new one, so step 4 has nothing to
        // reload here.
        Adim(4, [] {}, false);
        Adim(5, [this] { StokGruplariniAktar(); }, false);
        Adim(6, [this] { StokAktar(); });
        Adim(7, [this] { DoktorGruplariniAktar(); }, false);
        Adim(8, [this] { DoktorAktar(); });
        Adim(9, [this] { CariGruplariniAktar(); }, false);
        Adim(10, [this] { CariAktar(); });
        Adim(11, [this] { KurumGruplariniAktar(); }, false);
        Adim(12, [this] { KurumAktar(); });
        Adim(13, [this] { HastaGruplariniAktar(); }, false);
        Adim(14, [this] { HastaKartsizCariAktar(); });
        Adim(15, [this] { HastaAktar(); });
        Adim(16, [this] { AyniKodaSahipCarileriDuzenle(); }, false);
        Adim(17, [this] { EczaneParametleriAktar(); });
        Adim(18, [this] { ProgramParametreleriAktar(); });
        // The old file's web-service password goes only after the new
        // database is in use (the runner does it); nothing to do here.
        Adim(19, [] {}, false);
        Adim(20, [this] { DefKurumTanimla(); }, false);
        Adim(21, [this] { TevziTipAktar(); });
        Adim(22, [this] { ReceteleriAktar(); });
        Adim(23, [this] { AktarilanReceteleriSil(); });
    }
    // Skipped after an abort, so the gauge stays at the step that failed.
    if (FGeriBildirim.AdimGostergesi && !FAbortProcess)
        FGeriBildirim.AdimGostergesi(AdimSayisi, AdimSayisi);
    // The copy's replaced characters join the run's problem list.
    FSorunluBorcIlaclar << FKarakterSorunlari;
    AddLog(QStringLiteral("Bitiş"));
    // The manager belongs to the caller and may die after the return. Adim dereferences this
    // pointer, so steps can run only within this method.
    FManager = nullptr;
    FDb = QSqlDatabase(); // the caller's connection is not kept
    return !FAbortProcess;
}
