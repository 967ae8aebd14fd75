#pragma once

class QWidget;

/// Clips @p card to a rectangle with 16-pixel rounded corners. The cards of
/// the backup start page and of the navigation column call it before they
/// paint.
void setRoundedCardMask(QWidget *card);
