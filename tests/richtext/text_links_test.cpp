#include "richtext/text_links.h"
#include "support/text.h"

TEST(TextLinks, WhereTheyBeginAndEnd)
{
    const std::pair<QString, QString> cases[] = {
        {u"see http://a.b/c. HTTP://A.b?!\u2026"_s, u"http://a.b/c|HTTP://A.b"_s},
        {u"(https://a.b/c), [ftp://d.e] \"mailto:ann@a.b\""_s, u"https://a.b/c|ftp://d.e|mailto:ann@a.b"_s},
        {u"(http://a.b/c_(d)?e=(f).)"_s, u"http://a.b/c_(d)?e=(f)"_s},
        {u"xhttp://a.b 1www.a.b x,www.a.b \U0001F600WWW.c.d"_s, u"www.a.b|WWW.c.d"_s},
        {u"http://a.b/\u597D\u3002\u597D"_s, u"http://a.b/\u597D"_s},
        {u"http://a.b/\u202Egpj.exe http://a.b\u200B.c"_s, u"http://a.b/|http://a.b"_s},
        {u"http://a.b\u2028http://c.d\uFFFCx"_s, u"http://a.b|http://c.d"_s},
        {u"http:// http://. http:/a.b mailto:, https://) www. http://a:b:c/"_s, u""_s},
    };
    for (const auto &[text, links] : cases) {
        QStringList found;
        for (const TextLink &link : findLinks(text)) {
            found += text.sliced(link.from, link.length);
        }
        EXPECT_EQ(found.join(u'|'), links) << text.toStdString();
    }
    EXPECT_EQ(findLinks(u"Www.a.b/C"_s).value(0).address.toString(), u"http://www.a.b/C"_s);
}
