#pragma once

// The parsers of the wholesalers' invoice documents: the legacy invoice XML
// ("e-fatura") with its plain, header and SOAP-wrapped lists, the warehouse
// list, UBL-TR invoices (approved returns and any UBL-TR 1.2 invoice) and
// the cooperatives' return files. One parser per wholesaler, made by
// TEFaturaParserFactory::Get from the wholesaler's tag map and variants.

#include "data/EFaturaDto.h"
#include "wholesaler/EFaturaListDto.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TXmlDugum;
class TXmlBelge;

class IEFaturaParser {
public:
    virtual ~IEFaturaParser() = default;
    // The rows of the last list parse; the caller takes them over.
    virtual QList<TEFaturaListDto> GetEFaturaListAll() = 0;
    virtual void LoadAndParseEFaturaListXml(const QString &aFileName, const QString &aDepoCode,
                                            const QString &aDepoName) = 0;
    virtual void LoadAndParseIadeUblListXml(const QString &aFileName, const QString &aDepoCode,
                                            const QString &aDepoName) = 0;
    // The records of the last invoice parse; valid until the next one.
    virtual const QList<TEFaturaDto> &GetEFaturaAll() const = 0;
    virtual void LoadAndParseEFaturaXml(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                        const QString &aFaturaNo) = 0;
    virtual void LoadAndParseIadeEFaturaXml(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                            const QString &aFaturaNo) = 0;
    virtual void LoadAndParseIadeUblXml(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                        const QString &aFaturaNo) = 0;
    virtual QList<TEFaturaDepoDto> GetDepoList(const QString &aDepoXML) = 0;
};

// A tag map: the name lower-cased (A-Z), then the first rule whose key it
// equals replaces it.
using TEtiketHaritasi = std::vector<std::pair<QString, QString>>;
QString EtiketEsle(const TEtiketHaritasi &aHarita, const QString &aAd);

class TEFaturaXmlParserBase : public IEFaturaParser {
public:
    using TFuncOfGetTagName = std::function<QString(const QString &)>;
    using TFuncOfGetFaturaTipi = std::function<QString(const QString &)>;
    using TFuncOfGetTarih = std::function<QDateTime(const QString &)>;
    enum class TListeTuru { Duz, Baslik, Soap, DuzSonraBaslik };

    TEFaturaXmlParserBase() = default;
    ~TEFaturaXmlParserBase() override;

    // --- what a member sets when it is made -------------------------------
    QString FFirmaName;
    TFuncOfGetTagName FGetTagName;
    TFuncOfGetTagName FGetIadeTagName;
    TFuncOfGetFaturaTipi FGetFaturaTipi;
    TFuncOfGetTarih FGetTarih;
    TListeTuru FListeTuru = TListeTuru::Duz;
    bool FFaturaSoap = false;
    // Device batches are read only where device tracking is set up.
    std::function<bool()> FUtsHazir;

    // --- IEFaturaParser ----------------------------------------------------
    QList<TEFaturaListDto> GetEFaturaListAll() override;
    void LoadAndParseEFaturaListXml(const QString &aFileName, const QString &aDepoCode,
                                    const QString &aDepoName) override;
    void LoadAndParseIadeUblListXml(const QString &aFileName, const QString &aDepoCode,
                                    const QString &aDepoName) override;
    const QList<TEFaturaDto> &GetEFaturaAll() const override { return FInternalfaturalar; }
    void LoadAndParseEFaturaXml(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                const QString &aFaturaNo) override;
    void LoadAndParseIadeEFaturaXml(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                    const QString &aFaturaNo) override;
    void LoadAndParseIadeUblXml(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                const QString &aFaturaNo) override;
    QList<TEFaturaDepoDto> GetDepoList(const QString &aDepoXML) override;

    // --- the variants --------------------------------------------------------
    void LoadAndParseEFaturaXmlDuz(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                   const QString &aFaturaNo);
    void LoadAndParseEFaturaXmlOpti(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                    const QString &aFaturaNo);
    void LoadAndParseEFaturaListXmlDuz(const QString &aFileName, const QString &aDepoCode, const QString &aDepoName);
    void LoadAndParseEFaturaListXmlHedef(const QString &aFileName, const QString &aDepoCode,
                                         const QString &aDepoName);
    void LoadAndParseEFaturaListXmlOpti(const QString &aFileName, const QString &aDepoCode,
                                        const QString &aDepoName);

    // --- shared rules -----------------------------------------------------
    // From 25 January 2019 on, characters 5 to 16 of the number.
    static QString FaturaNoDuzenle(const QDateTime &aFaturaTarih, const QString &aFaturaNo);
    // Eight characters: yyyymmdd; else dd?mm?yyyy; empty: no date.
    static QDateTime GetTarihHedef(const QString &aTarih);
    // A number: trimmed, the last '.' or ',' is the decimal separator, the
    // others group thousands. False when the text is not such a number.
    static bool SayiOku(const QString &aMetin, double &aDeger);
    // A date of the format ("dd/mm/yyyy", "dd.mm.yyyy", "yyyy-mm-dd"):
    // invalid when empty or unreadable.
    static QDateTime TarihOku(const QString &aMetin, const QString &aFormat);
    // A six-digit expiry date; invalid for empty or "0". Raises on a text
    // that is not such a date.
    static QDateTime MiadOku(const QString &aMetin, TCalisilacakEczaDepo aEczaDeposu);

    // --- readers -------------------------------------------------------------
    QString GetNodeValueAsString(const TXmlDugum *aOwnerNode, const QString &aNodeName,
                                 const QString &aDefault = {}) const;
    // Lenient: an unreadable text gives the default.
    double GetNodeValueAsFloat(const TXmlDugum *aOwnerNode, const QString &aNodeName,
                               double aDefault = 0) const;
    int GetNodeValueAsInteger(const TXmlDugum *aOwnerNode, const QString &aNodeName,
                              int aDefault = 0) const;
    bool GetNodeValueAsBoolean(const TXmlDugum *aOwnerNode, const QString &aNodeName,
                               const QString &aDefault) const;
    QDateTime GetNodeValueAsDateTime(const TXmlDugum *aOwnerNode, const QString &aNodeName,
                                     const QString &aDateFormat) const;
    TXmlDugum *FindEFaturaRootNode(const TXmlBelge &aBelge,
                                                        const QString &aNodeName) const;
    TXmlDugum *FindIadeRootNode(const TXmlBelge &aBelge,
                                                     const QString &aNodeName) const;
    QString Etiket(const QString &aAd) const { return FGetTagName ? FGetTagName(aAd) : aAd; }
    QString IadeEtiket(const QString &aAd) const { return FGetIadeTagName ? FGetIadeTagName(aAd) : aAd; }

private:
    struct TOkuma;
    void efaturaOku(const TXmlBelge &aBelge, TXmlDugum &aKok,
                    TCalisilacakEczaDepo aEczaDeposu, const QString &aFaturaNo, bool aSoap);
    void listeSatirlari(TXmlDugum &aKok, bool aSoap);
    void ublOku(const TXmlBelge &aBelge, const QString &aFaturaNo, bool aListe);
    bool utsHazir() const;

    QList<TEFaturaDto> FInternalfaturalar;
    QList<TEFaturaListDto> FInternalfaturalarList;
};

class TEFaturaParserFactory {
public:
    // The parser of the wholesaler; none for a value outside the list.
    // cedHepsi raises.
    static std::shared_ptr<IEFaturaParser> Get(TCalisilacakEczaDepo aEczaDeposu);
    static std::shared_ptr<TEFaturaXmlParserBase> GetBase(TCalisilacakEczaDepo aEczaDeposu);
    // The sixteen tag maps (1 to 16) and the cooperatives' return map.
    static const TEtiketHaritasi &Harita(int aNo);
    static const TEtiketHaritasi &IadeHaritasi();
};
