#pragma once

#include "prescription/ReceteDto.h"
#include "sgk/SayfaGoruntusu.h"

#include <QByteArray>
#include <QString>

// Readers of the channels' pages: plain functions over a page snapshot
// (TSayfaGoruntusu). Wherever several elements match, the last one wins;
// ids are compared ignoring case and elements without an id are skipped;
// what is missing reads as an empty text, 0 or false. The page's actions
// and additions are script texts, every value in them escaped as string
// content (Tools::JsStringContent); the web windows run them through
// their page driver.
class SGKTools {
public:
    // ---- element lookup -------------------------------------------------------
    // The first element whose id equals aId ignoring case; nullptr when none.
    static const TSayfaOgesi *GetElementById(const TSayfaGoruntusu &aDoc, const QString &aId);
    static QString GetInputNameById(const TSayfaGoruntusu &aDoc, const QString &aId);
    static QString GetInputValue(const TSayfaGoruntusu &aDoc, const QString &aId, const QString &aName,
                                 const QString &aType);
    static bool IsSelectElement(const TSayfaOgesi &aElement);

    // ---- value readers --------------------------------------------------------
    // The inner markup of the element of that id (exact, first, as the page's own lookup).
    static QString GetTextValue(const TSayfaGoruntusu &aDoc, const QString &aClassID);
    static QString GetFormValue(const TSayfaGoruntusu &aDoc, const QString &aClassType, const QString &aClassName);
    static QString GetFormIDValue(const TSayfaGoruntusu &aDoc, const QString &aClassType, const QString &aClassID);
    static double GetFloatValue(const TSayfaGoruntusu &aDoc, const QString &aClassName, const QString &aClassID);
    static bool GetCheckBoxValue(const TSayfaGoruntusu &aDoc, const QString &aClassID);
    static bool GetRowSelectValue(const TSayfaGoruntusu &aDoc, const QString &aClassID);
    static void GetListBoxOptions(const TSayfaGoruntusu &aDoc, const QString &aListBoxName, int aInstance,
                                  QString &aText, int &aSelected);

    // ---- tables ---------------------------------------------------------------
    static int myGetTableCount(const TSayfaGoruntusu &aDoc);
    // Rows without the header row.
    static int myGetRowCount(const TSayfaGoruntusu &aDoc, int aTable);
    // Rows with the header row.
    static int myGetRowCount2(const TSayfaGoruntusu &aDoc, int aTable);
    static QString myGetCell(const TSayfaGoruntusu &aDoc, int aTable, int aRow, int aCol);

    // ---- texts ----------------------------------------------------------------
    static QString DelChars(const QString &aText, QChar aChr);
    static QString TcNoDuzenle(const QString &aTcNo);
    static void AdiBilgisiAl(const QString &aAdi, QString &aGivenNames, QString &aSurname);
    // Markup of a label as its text: tags dropped, character references
    // (named, decimal, hexadecimal) and no-break spaces read, trimmed.
    static QString HtmlMetni(const QString &aMarkup);

    // ---- prescription records -------------------------------------------------
    // The Medula prescription page. An unknown coverage text leaves the
    // coverage unset (rktHepsi, no accounting code) and keeps the text in
    // KapsamIzah, so that the save can name it.
    static TReceteDto ReceteBilgileriniAl(const TSayfaGoruntusu &aDoc);
    static void TaniListesiniAl(const TSayfaGoruntusu &aDoc, TReceteDto &aRecete, int aTaniTableIdx);
    static void MajistralListesiniAl(const TSayfaGoruntusu &aDoc, TReceteDto &aRecete, int aMajTableIdx);
    static TReceteDto SendCardBilgileriniAl(const TSayfaGoruntusu &aDoc);
    static TReceteDto ISBankReceteBilgileriniAl(const TSayfaGoruntusu &aDoc);
    // The form body of the coloured-prescription site's login (empty
    // without a user name or a password): the security code is what the
    // user typed beside the site's image.
    static QByteArray RenkliReceteGirisGovdesi(const QString &aKullaniciAdi, const QString &aSifre, int aTip,
                                               const QString &aGuvenlikKodu);

    // ---- actions (scripts) ----------------------------------------------------
    static QString ButonClickByIdBetigi(const QString &aId);
    // The aSiraIndex-th (from 1) element of the first form whose value is aValue.
    static QString ButonClickByValueBetigi(const QString &aValue, int aSiraIndex);
    static QString SgkReceteKaydetClickBetigi();
    static QString SGKMenuListClickBetigi(const QString &aMenuItemName);
    static QString CheckFillFormBetigi(const QString &aElementId, bool aSelect);
    // Fills the form field of that name (the first) and calls the page's
    // function of that name when it has one; answers "1" when the field was there.
    static QString AlanDoldurBetigi(const QString &aFieldName, const QString &aValue, const QString &aFunction = {});

    // ---- elements added to the pages (scripts) --------------------------------
    static QString ileriFiyatButonEkleBetigi();
    static QString PerakendeToplamSpanEkleBetigi(const QString &aInnerText);
    static QString DevamRecetesiButonEkleBetigi();
    static QString DogalAfetRecetesiButonEkleBetigi();
    static QString KarekodIslemleriButonEkleBetigi();
    static QString CreateRKButtonBetigi(const QString &aID, const QString &aImgID, const QString &aName);
    static QString CreateVademecumRKButtonBetigi(const QString &aID, const QString &aImgID, const QString &aName);
    static QString KarekodIslemleriTableEkleBetigi(const TReceteDto &aRecete, bool aRafTakip);
};
