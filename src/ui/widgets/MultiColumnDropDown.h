#pragma once
// A multi-column drop-down list that is never shown on its own: grid columns link to it and show its list
// when their cell is edited. The window fills the list (its fill procedure is called by the window, never
// raised by the drop-down); dropDown() is raised before the list opens on a cell, so that a handler can fill
// the list for that cell first. A disabled drop-down shows the names in its cells but opens no list.
#include <QObject>

class MultiColumnList;

class MultiColumnDropDown : public QObject {
    Q_OBJECT
public:
    explicit MultiColumnDropDown(QObject* parent = nullptr);
    // A list of names with their key in a second, hidden column ("Name", "Nr").
    static MultiColumnDropDown* NamesWithKeys(QObject* parent, const char* objectName);

    MultiColumnList* list() const { return m_list; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

signals:
    void dropDown();

private:
    MultiColumnList* m_list;
    bool m_enabled = true;
};
