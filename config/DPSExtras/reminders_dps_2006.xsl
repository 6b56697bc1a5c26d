<?xml version="1.0" encoding="UTF-8"?>
<!-- A plain page for a reminder from HMRC: its form type, dates and every item it holds, in order.
     Values are written as text, never as markup. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8"/>
  <xsl:template match="/">
    <html>
      <head><title>Reminder from HMRC</title></head>
      <body bgcolor="#FFFFFF" text="#000000">
        <table width="100%"><tr>
          <td width="15%"><img src="./DPSExtras/hmrc_logo.gif" width="153" height="45"/></td>
          <td width="85%" align="right"><font size="5"><b><i>Reminder from HMRC</i></b></font></td>
        </tr></table>
        <xsl:for-each select="/*/*">
          <p><b>Form type: </b><xsl:value-of select="@FormType"/>
             <xsl:text>    </xsl:text><b>Issued: </b><xsl:value-of select="@IssueDate"/>
             <xsl:text>    </xsl:text><b>Number: </b><xsl:value-of select="@SequenceNumber"/></p>
          <table border="1" cellpadding="4" width="100%">
            <xsl:for-each select=".//*[not(*)]">
              <tr><td width="30%"><b><xsl:value-of select="local-name()"/></b></td>
                  <td><xsl:value-of select="normalize-space(.)"/></td></tr>
            </xsl:for-each>
          </table>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
