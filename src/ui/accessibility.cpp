/*
 * Gives the form and every named child its object name as accessible description, then makes each
 * caption label the buddy of the box it names. Children with an empty name or one starting with
 * qt_ keep their own description, and a pair is skipped when either widget is not found.
 */
#include "ui/accessibility.h"

#include <QLabel>
#include <QWidget>

namespace parcelon {

void applyAccessibility(QWidget *form, const std::vector<std::pair<const char *, const char *>> &labelBuddies)
{
    form->setAccessibleDescription(form->objectName());
    const QList<QWidget *> controls = form->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_")))
            control->setAccessibleDescription(control->objectName());
    }
    for (const auto &[label, box] : labelBuddies) {
        auto *caption = form->findChild<QLabel *>(QString::fromLatin1(label));
        auto *buddy = form->findChild<QWidget *>(QString::fromLatin1(box));
        if (caption && buddy)
            caption->setBuddy(buddy);
    }
}

} // namespace parcelon
