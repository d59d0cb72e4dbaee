#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QTemporaryDir;

// One column of an old table as the system tables describe it.
struct TFbKolon {
    // What a value of the column becomes when it is read.
    enum class TTur { Tamsayi, Ondalik, Kayan, Tarih, Saat, TarihSaat, Metin, MetinBlob, IkiliBlob, Mantiksal };
    QString Adi;
    TTur Tur = TTur::Metin;
    QString KarakterSeti; // "NONE", "WIN1254", "UTF8" … (text columns)
    // Text kept without a character set holds the Windows-1254 bytes of
    // the earlier program: read as bytes, decoded here.
    bool KarakterSetsiz() const { return KarakterSeti.isEmpty() || KarakterSeti == QLatin1String("NONE")
                                         || KarakterSeti == QLatin1String("OCTETS"); }
    // Text whose bytes are read as they are and decoded here: without a
    // character set, or a declared Windows-1254 column (the engine turns a
    // byte that code page lacks into a NUL on its way to UTF-8).
    bool BaytOlarakOkunur() const { return KarakterSetsiz() || KarakterSeti == QLatin1String("WIN1254"); }
};

// The earlier program's Firebird database, read for the data transfer.
//
// The user's file is never opened itself: a ".fdb" is copied into a private
// folder (0700) and the copy is opened by the embedded engine; a ".fbk"
// backup is restored there with gbak. The engine's lock files live in a
// folder of this process (FIREBIRD_LOCK). Everything is removed with the
// object.
class TFirebirdVeritabani {
public:
    // The one data version of the earlier program the transfer reads.
    static const QString DesteklenenSurum; // "2022.0.0.3"
    static constexpr int DesteklenenOds = 12;

    // Copies or restores aDosya and opens the copy. Raises Exception with a
    // Turkish message for a missing, unreadable or refused file, another
    // on-disk structure than the engine's, or a backup gbak refuses.
    // aIlerleme, when given, hears the work (a Turkish caption) and how far
    // it came of how much as the copy goes; what it raises stops the copy.
    using TIlerleme = std::function<void(const QString &aIs, qint64 aDeger, qint64 aEnBuyuk)>;
    explicit TFirebirdVeritabani(const QString &aDosya, const TIlerleme &aIlerleme = {});
    ~TFirebirdVeritabani();
    TFirebirdVeritabani(const TFirebirdVeritabani &) = delete;
    TFirebirdVeritabani &operator=(const TFirebirdVeritabani &) = delete;

    // The on-disk structure's major version from the file's header page;
    // 0 when the file is no Firebird database. Raises Exception when the
    // file cannot be read.
    static int OdsSurumu(const QString &aFdbDosyasi);

    // The one write into the user's own file, made after a successful
    // transfer: the web-service password line ("WS_Password") taken out of
    // every settings block of AYAR, in one transaction; the blocks' other
    // bytes stay as they were. Nothing for a ".fbk". Raises Exception.
    static void WebServisSifresiniSil(const QString &aDosya);

    // VINFO.DATA_VERSION, trimmed.
    QString VeriSurumu();
    // Raises Exception with the Turkish warning unless the data version is
    // exactly DesteklenenSurum.
    void SurumuDogrula();

    // User tables (no views, no system tables), in name order.
    QStringList Tablolar();
    // The columns of aTablo in their order; empty when there is no such table.
    QList<TFbKolon> Kolonlar(const QString &aTablo);
    qint64 SatirSayisi(const QString &aTablo);

    // A forward-only cursor over aKolonlar of aTablo ordered by aSiralama
    // (a column of the table). Text comes decoded, exact numerics as their
    // decimal text, dates as QDate/QDateTime/QTime.
    class TImlec {
    public:
        bool Next();
        // A byte Windows-1254 lacks (0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E)
        // or a NUL comes as U+FFFD; Degistirildi then tells it for that value.
        QVariant Deger(int aSira) const;
        bool Degistirildi(int aSira) const { return FDegisen.contains(aSira); }
        int KolonSayisi() const { return int(FKolonlar.size()); }
        const QList<TFbKolon> &Kolonlar() const { return FKolonlar; }

    private:
        friend class TFirebirdVeritabani;
        TImlec(QSqlDatabase aDb, const QString &aSql, QList<TFbKolon> aKolonlar, QString aDosya, QString aTablo);
        QString FDosya;
        QString FTablo;
        std::unique_ptr<class QSqlQuery> FSorgu;
        QList<TFbKolon> FKolonlar;
        mutable QList<int> FDegisen; // columns of the current row with a byte replaced
    };

    // The Turkish message of a file the engine cannot read: the file, what
    // is wrong with it, and the engine's own text beside it for support.
    static QString BozukDosyaMesaji(const QString &aDosya, const QString &aMotorMetni, const QString &aTablo = {});

    // Windows-1254 bytes as text: what the code page defines converted, a
    // byte it lacks and a NUL replaced by U+FFFD (aDegisti tells whether any was).
    static QString Windows1254Coz(const QByteArray &aBaytlar, bool *aDegisti = nullptr);
    std::unique_ptr<TImlec> Oku(const QString &aTablo, const QList<TFbKolon> &aKolonlar, const QString &aSiralama);

    // A one-off query with bound values on the copy (tests, checks).
    QVariant Deger(const QString &aSql, const QVariantList &aParametreler = {});

    QSqlDatabase Veritabani() const;
    // Where the copy lives (inside the private folder).
    QString KopyaDosyasi() const { return FKopya; }

private:
    void Ac();

    std::unique_ptr<QTemporaryDir> FKlasor;
    int FSahip = -1; // the folder's lock (".sahip"), held while the object lives
    QString FKaynak; // the user's file, as chosen
    QString FKopya;
    QString FBaglantiAdi;
};
