<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0"
  xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns:inv="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"
  xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
  xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"
  exclude-result-prefixes="inv cac cbc">
<xsl:output method="html" encoding="UTF-8" indent="no"/>
<!-- e-Fatura: the whole invoice as one page; inline styles only, no script,
     nothing fetched from elsewhere. -->
<xsl:decimal-format name="tr" decimal-separator="," grouping-separator="."/>
<xsl:template name="tutar">
  <xsl:param name="d"/>
  <xsl:value-of select="format-number($d, '#.##0,00', 'tr')"/>
  <xsl:text> </xsl:text>
  <xsl:value-of select="$d/@currencyID"/>
</xsl:template>
<xsl:template name="taraf">
  <xsl:param name="p"/>
  <div style="font-weight:bold;">
    <xsl:choose>
      <xsl:when test="$p/cac:PartyName/cbc:Name != ''"><xsl:value-of select="$p/cac:PartyName/cbc:Name"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$p/cac:Person/cbc:FirstName"/><xsl:text> </xsl:text><xsl:value-of select="$p/cac:Person/cbc:FamilyName"/></xsl:otherwise>
    </xsl:choose>
  </div>
  <div><xsl:value-of select="$p/cac:PostalAddress/cbc:StreetName"/></div>
  <div>
    <xsl:value-of select="$p/cac:PostalAddress/cbc:PostalZone"/><xsl:text> </xsl:text>
    <xsl:value-of select="$p/cac:PostalAddress/cbc:CitySubdivisionName"/><xsl:text> / </xsl:text>
    <xsl:value-of select="$p/cac:PostalAddress/cbc:CityName"/>
  </div>
  <xsl:if test="$p/cac:Contact/cbc:Telephone != ''"><div>Tel: <xsl:value-of select="$p/cac:Contact/cbc:Telephone"/></div></xsl:if>
  <xsl:if test="$p/cac:Contact/cbc:Telefax != ''"><div>Faks: <xsl:value-of select="$p/cac:Contact/cbc:Telefax"/></div></xsl:if>
  <xsl:if test="$p/cac:Contact/cbc:ElectronicMail != ''"><div>E-Posta: <xsl:value-of select="$p/cac:Contact/cbc:ElectronicMail"/></div></xsl:if>
  <xsl:if test="$p/cbc:WebsiteURI != ''"><div>Web: <xsl:value-of select="$p/cbc:WebsiteURI"/></div></xsl:if>
  <xsl:if test="$p/cac:PartyTaxScheme/cac:TaxScheme/cbc:Name != ''"><div>Vergi Dairesi: <xsl:value-of select="$p/cac:PartyTaxScheme/cac:TaxScheme/cbc:Name"/></div></xsl:if>
  <xsl:for-each select="$p/cac:PartyIdentification/cbc:ID">
    <div><xsl:value-of select="@schemeID"/>: <xsl:value-of select="."/></div>
  </xsl:for-each>
</xsl:template>
<xsl:template match="/">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
<title><xsl:value-of select="inv:Invoice/cbc:ID"/></title>
</head>
<body style="font-family:Arial,Helvetica,sans-serif;font-size:11px;color:#000;background:#fff;margin:16px;">
<xsl:for-each select="inv:Invoice">
<table style="width:100%;border-collapse:collapse;" cellpadding="4">
<tr>
<td style="width:40%;vertical-align:top;border-bottom:1px solid #444;">
  <xsl:call-template name="taraf"><xsl:with-param name="p" select="cac:AccountingSupplierParty/cac:Party"/></xsl:call-template>
</td>
<td style="width:20%;text-align:center;vertical-align:middle;">
<div style="text-align:center;">















































































































































































































































































































































































































  <img style="width:280px;height:80px;"  align="middle" alt="Firma Logo"
    src="data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7"/>
</div>
<div style="font-size:16px;font-weight:bold;margin-top:6px;">e-Fatura</div>
</td>
<td style="width:40%;vertical-align:top;text-align:right;">
  <table style="margin-left:auto;border-collapse:collapse;" cellpadding="2">
    <tr><td style="font-weight:bold;">Özelleştirme No:</td><td><xsl:value-of select="cbc:CustomizationID"/></td></tr>
    <tr><td style="font-weight:bold;">Senaryo:</td><td><xsl:value-of select="cbc:ProfileID"/></td></tr>
    <tr><td style="font-weight:bold;">Fatura Tipi:</td><td><xsl:value-of select="cbc:InvoiceTypeCode"/></td></tr>
    <tr><td style="font-weight:bold;">Fatura No:</td><td><xsl:value-of select="cbc:ID"/></td></tr>
    <tr><td style="font-weight:bold;">Fatura Tarihi:</td><td><xsl:value-of select="concat(substring(cbc:IssueDate,9,2),'.',substring(cbc:IssueDate,6,2),'.',substring(cbc:IssueDate,1,4))"/><xsl:text> </xsl:text><xsl:value-of select="cbc:IssueTime"/></td></tr>
    <xsl:if test="cac:InvoicePeriod">
    <tr><td style="font-weight:bold;">Dönem:</td><td><xsl:value-of select="cac:InvoicePeriod/cbc:StartDate"/> - <xsl:value-of select="cac:InvoicePeriod/cbc:EndDate"/></td></tr>
    </xsl:if>
    <xsl:for-each select="cac:BillingReference/cac:InvoiceDocumentReference">
    <tr><td style="font-weight:bold;">İade Edilen Fatura:</td><td><xsl:value-of select="cbc:ID"/> (<xsl:value-of select="cbc:IssueDate"/>)</td></tr>
    </xsl:for-each>
  </table>
</td>
</tr>
<tr>
<td style="vertical-align:top;padding-top:10px;" colspan="3">
  <div style="font-weight:bold;border-bottom:1px solid #444;margin-bottom:4px;">SAYIN</div>
  <xsl:call-template name="taraf"><xsl:with-param name="p" select="cac:AccountingCustomerParty/cac:Party"/></xsl:call-template>
  <div style="margin-top:4px;">ETTN: <xsl:value-of select="cbc:UUID"/></div>
</td>
</tr>
</table>
<table style="width:100%;border-collapse:collapse;margin-top:12px;" cellpadding="3">
<tr style="background:#ddd;">
  <th style="border:1px solid #444;">Sıra</th>
  <th style="border:1px solid #444;text-align:left;">Mal / Hizmet</th>
  <th style="border:1px solid #444;">Miktar</th>
  <th style="border:1px solid #444;">Birim Fiyat</th>
  <th style="border:1px solid #444;">İskonto</th>
  <th style="border:1px solid #444;">KDV Oranı</th>
  <th style="border:1px solid #444;">KDV Tutarı</th>
  <th style="border:1px solid #444;">Mal / Hizmet Tutarı</th>
</tr>
<xsl:for-each select="cac:InvoiceLine">
<tr>
  <td style="border:1px solid #444;text-align:center;"><xsl:value-of select="cbc:ID"/></td>
  <td style="border:1px solid #444;"><xsl:value-of select="cac:Item/cbc:Name"/></td>
  <td style="border:1px solid #444;text-align:right;"><xsl:value-of select="format-number(cbc:InvoicedQuantity, '#.##0,###', 'tr')"/></td>
  <td style="border:1px solid #444;text-align:right;"><xsl:call-template name="tutar"><xsl:with-param name="d" select="cac:Price/cbc:PriceAmount"/></xsl:call-template></td>
  <td style="border:1px solid #444;text-align:right;"><xsl:if test="cac:AllowanceCharge"><xsl:value-of select="format-number(sum(cac:AllowanceCharge/cbc:Amount), '#.##0,00', 'tr')"/> TRY</xsl:if></td>
  <td style="border:1px solid #444;text-align:right;">%<xsl:value-of select="cac:TaxTotal/cac:TaxSubtotal/cbc:Percent"/></td>
  <td style="border:1px solid #444;text-align:right;"><xsl:call-template name="tutar"><xsl:with-param name="d" select="cac:TaxTotal/cbc:TaxAmount"/></xsl:call-template></td>
  <td style="border:1px solid #444;text-align:right;"><xsl:call-template name="tutar"><xsl:with-param name="d" select="cbc:LineExtensionAmount"/></xsl:call-template></td>
</tr>
</xsl:for-each>
</table>
<table style="width:100%;border-collapse:collapse;margin-top:12px;" cellpadding="3">
<tr>
<td style="width:60%;vertical-align:top;">
  <xsl:for-each select="cbc:Note">
    <div style="margin-bottom:2px;"><xsl:value-of select="."/></div>
  </xsl:for-each>
  <xsl:if test="cac:PaymentMeans/cac:PayeeFinancialAccount/cbc:ID != ''">
    <div style="margin-top:4px;">IBAN: <xsl:value-of select="cac:PaymentMeans/cac:PayeeFinancialAccount/cbc:ID"/></div>
  </xsl:if>
</td>
<td style="width:40%;vertical-align:top;">
  <table style="width:100%;border-collapse:collapse;" cellpadding="3">
    <tr><td style="border:1px solid #444;font-weight:bold;">Mal / Hizmet Toplam Tutarı</td><td style="border:1px solid #444;text-align:right;"><xsl:call-template name="tutar"><xsl:with-param name="d" select="cac:LegalMonetaryTotal/cbc:LineExtensionAmount"/></xsl:call-template></td></tr>
    <tr><td style="border:1px solid #444;font-weight:bold;">Toplam İskonto</td><td style="border:1px solid #444;text-align:right;"><xsl:call-template name="tutar"><xsl:with-param name="d" select="cac:LegalMonetaryTotal/cbc:AllowanceTotalAmount"/></xsl:call-template></td></tr>
    <xsl:for-each select="cac:TaxTotal/cac:TaxSubtotal">
    <tr><td style="border:1px solid #444;font-weight:bold;">Hesaplanan KDV (%<xsl:value-of select="cbc:Percent"/>) - Matrah <xsl:value-of select="format-number(cbc:TaxableAmount, '#.##0,00', 'tr')"/></td><td style="border:1px solid #444;text-align:right;"><xsl:call-template name="tutar"><xsl:with-param name="d" select="cbc:TaxAmount"/></xsl:call-template></td></tr>
    <xsl:if test="cac:TaxCategory/cbc:TaxExemptionReasonCode != ''">
    <tr><td style="border:1px solid #444;" colspan="2">Muafiyet: <xsl:value-of select="cac:TaxCategory/cbc:TaxExemptionReasonCode"/> - <xsl:value-of select="cac:TaxCategory/cbc:TaxExemptionReason"/></td></tr>
    </xsl:if>
    </xsl:for-each>
    <tr><td style="border:1px solid #444;font-weight:bold;">Vergiler Hariç Tutar</td><td style="border:1px solid #444;text-align:right;"><xsl:call-template name="tutar"><xsl:with-param name="d" select="cac:LegalMonetaryTotal/cbc:TaxExclusiveAmount"/></xsl:call-template></td></tr>
    <tr><td style="border:1px solid #444;font-weight:bold;">Vergiler Dahil Toplam Tutar</td><td style="border:1px solid #444;text-align:right;"><xsl:call-template name="tutar"><xsl:with-param name="d" select="cac:LegalMonetaryTotal/cbc:TaxInclusiveAmount"/></xsl:call-template></td></tr>
    <tr style="background:#ddd;"><td style="border:1px solid #444;font-weight:bold;">Ödenecek Tutar</td><td style="border:1px solid #444;text-align:right;font-weight:bold;"><xsl:call-template name="tutar"><xsl:with-param name="d" select="cac:LegalMonetaryTotal/cbc:PayableAmount"/></xsl:call-template></td></tr>
  </table>
</td>
</tr>
</table>
<table style="width:100%;border-collapse:collapse;margin-top:16px;" cellpadding="3">
<tr>
<td style="width:60%;vertical-align:middle;">Bu fatura e-Fatura olarak düzenlenmiştir.</td>
</tr>
</table>
</xsl:for-each>
</body>
</html>
</xsl:template>
</xsl:stylesheet>
