#pragma once

// Joins the message bus and the records to the Java side and the tracker.
void connectBridges();
