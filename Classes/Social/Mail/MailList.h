#pragma once

#include "Classes/Client/Records/MessageData.h"
#include "Platform/Widgets/ListView.h"

using MailRef = std::shared_ptr<MessageData::MessageListItem>;

// One of the mailbox's two lists, with its arrows. It shows the messages that LandProtocol holds, ten more at
// each pull past its end; every row carries its MailRef as user data.
class MailList {
public:
    // The layout must not outlive this object. Every button of every row reports to the handler.
    MailList(MailboxType type, platform::Node& layout, const platform::Widget::TouchHandler& onButton);
    MailList(const MailList&) = delete;

    const MessageData::List& messages() const;  // empty before the first reply
    bool hasUnread() const;

    void setVisible(bool visible) const { layout_.setVisible(visible); }
    void setEnabled(bool enabled) const { view_.setEnabled(enabled); }

    bool hasRows() const { return view_.itemCount() > 0; }
    void refill() const;
    // Brings the row up to date with its message's state.
    void updateRow(const MailRef& message) const;
    void removeRow(const MailRef& message) const;

private:
    void publicScrollView(platform::ScrollEvent event) const;
    void addPage() const;
    void updateArrow() const;
    platform::Widget* rowOf(const MailRef& message) const;

    void fillRow(platform::Widget& row, const MailRef& message) const;
    void addPicture(platform::Widget& row, const char* picture, const char* marker) const;

    MailboxType type_;
    platform::Node& layout_;
    platform::ListView& view_;
};

// Writes when the message was sent into the text of that name and into "msg_bmp_time".
void showMailTime(const platform::Node& root, const char* dateName,
                  const MessageData::MessageListItem& message);
