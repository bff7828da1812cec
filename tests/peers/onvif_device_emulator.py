#!/usr/bin/python3
"""ONVIF device emulator for the tests: one or more devices on loopback
addresses, each answering the device and media operations over SOAP 1.2 with
one authentication mode, WS-Discovery Probes on 239.255.255.250:3702 and a
snapshot GET (also on port 80 with "http_port"). Started with a scenario file
(JSON); prints
"READY <port>" per device once it listens and appends one JSON line per
request to the request log. Standard library only."""

import argparse
import base64
import datetime
import hashlib
import http.server
import json
import os
import re
import secrets
import socket
import struct
import sys
import threading
import xml.etree.ElementTree as ET

NS = {
    "env": "http://www.w3.org/2003/05/soap-envelope",
    "wsse": "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd",
    "wsu": "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd",
    "tt": "http://www.onvif.org/ver10/schema",
    "tds": "http://www.onvif.org/ver10/device/wsdl",
    "trt": "http://www.onvif.org/ver10/media/wsdl",
    "ter": "http://www.onvif.org/ver10/error",
}
PASSWORD_DIGEST = ("http://docs.oasis-open.org/wss/2004/01/"
                   "oasis-200401-wss-username-token-profile-1.0#PasswordDigest")
# Operations a device answers before any authentication.
OPEN_OPERATIONS = {"GetSystemDateAndTime"}
TOKEN_TOLERANCE = datetime.timedelta(seconds=60)

# WS-Discovery (2005/04) over SOAP 1.2 on UDP, as ONVIF devices answer it.
WSD = {
    "wsa": "http://schemas.xmlsoap.org/ws/2004/08/addressing",
    "d": "http://schemas.xmlsoap.org/ws/2005/04/discovery",
    "dn": "http://www.onvif.org/ver10/network/wsdl",
}
WSD_GROUP = ("239.255.255.250", 3702)
WSD_ANONYMOUS = "http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous"
# Datagrams that are not a discovery answer: a message cut off inside its
# envelope, bytes that are no XML, and well-formed XML of another protocol.
WSD_GARBAGE = {
    "truncated": '<?xml version="1.0" encoding="UTF-8"?><env:Envelope '
                 'xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Header>',
    "binary": "\x00\xff\xfe GARBAGE \x01\x02",
    "foreign": '<?xml version="1.0"?><note><to>nobody</to></note>',
}

# Filler of the comment segments that make a picture as large as asked.
PADDING_PATTERN = bytes((i * 7 + 1) & 0xFF for i in range(251))
# The still picture of every device: a 32 x 24 baseline JPEG.
SNAPSHOT_JPEG = base64.b64decode(
    "/9j/4AAQSkZJRgABAgAAAQABAAD//gAQTGF2YzU5LjM3LjEwMAD/2wBDAAgKCgsKCw0NDQ0NDRAPEBAQEBAQEBAQ"
    "EBASEhIVFRUSEhIQEBISFBQVFRcXFxUVFRUXFxkZGR4eHBwjIyQrKzP/xACaAAEBAQEBAAAAAAAAAAAAAAAHBgUA"
    "AQEBAAIDAQEAAAAAAAAAAAAABwUGAAQCCAMQAAECAwUFBQkBAQAAAAAAAAECAwUAESESwgYEE0ODMjFRFrQiNISy"
    "dXMjQjNhNTYUEQABAgIFCQUFCQEAAAAAAAABAgMEACEREgYFQ8FEglGDMcMTMmFBNCJiUjWBFrSyFHNCFXUkF3H/"
    "wAARCAAYACADARIAAhIAAxIA/9oADAMBAAIRAxEAPwCGybCla06h1wKDCVNprRQDiwCS2lVKeUFJXQ3gFJ7azZZF"
    "/gq+Ianw+kntuBTGOJKz6G6yoeKq+A7hRSeOyZOAymrnnXjL0u3bgn0QyK4mMspZcUAW2A3atuFJ7SxbT00kWa6y"
    "qsCyaPe7Q9/y5io4SSwTb+TDPkb3HEwyo4ahLaVIQkISkISlKQAlIAIAAFAAHACe4DKaueWi9baGkQDbaUoQhLqU"
    "pSAlKUgNAJSBQABQAKBPd7tD3/Ll5je44mGeje44mGfFeH5TVzzmH5TVzyU3u0Pf8ucvdoe/5c5OTY6lzUKh+oV9"
    "ZxsrZWSkbUM8yDVQUpwBd4XQaoSoqpS0/wAs/wCrg3t3hFyxQ8Y5EthDlJa/X4qB294q4+PjOlAZTVzyh4vdyCwS"
    "NciIMdJuO9RhwAG2ltV2i3sQvqVhuqpBBsmyQBaL3aHv+XOrlWKQRjSK0qXggXy4UlL9A64EpKitSbAQ2n7ropWS"
    "qCb/AIeKYeJisfh3AIdYQFmqkQtVG0uCjjxNUzEfk9bNNXxfAsLxhtxyEhlRIhUqVUhURaSFCv0oKgtwmxQlIUok"
    "VAVmbRdHTNxzJT9f3evo/wCnl81z1P6ryW9nWY2N7jiYZt+DfWts9bs0WvId/u07eEqEBlNXPJJeH6v6jf4ns+vo"
    "+S9m12Kfd7XylGvdoe/5cpOYe8G1b2fJVV303SyvW3s6zYRvccTDIdhn+e2F2u1UK/iffVwo2yOYflNXPJE51P6/"
    "797djh7Nvyurx+U/e92h7/lydQmDRVa2NfoWDt2AotuFbQuh1JQTceWEkKTWlUmy0Sq5V9Gn5Om9wz6BjWMLaZC4"
    "BJT1BWknrU1cDU9/2jbOm55WD/KT91MtC8VwWOdXCx76XoiCVYdSkO1NqXxTbYHTUfTUoBRKVAg1GSKE+PXj/kHv"
    "tERP/9k=")

# Prefixes of the PTZ, imaging, event and addressing answers.
Q3NS = dict(NS, tptz="http://www.onvif.org/ver20/ptz/wsdl",
            timg="http://www.onvif.org/ver20/imaging/wsdl",
            tev="http://www.onvif.org/ver10/events/wsdl",
            wsnt="http://docs.oasis-open.org/wsn/b-2",
            wsa5="http://www.w3.org/2005/08/addressing")

DEFAULT_PROFILES = [
    {"token": "profile_main", "name": "MainStream", "source": "src0", "encoding": "H264",
     "width": 1920, "height": 1080},
    {"token": "profile_sub", "name": "SubStream", "source": "src0", "encoding": "H264",
     "width": 640, "height": 360},
]


def envelope(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<env:Envelope xmlns:env="%s" xmlns:tt="%s" xmlns:tds="%s" xmlns:trt="%s" '
            'xmlns:ter="%s"><env:Body>%s</env:Body></env:Envelope>'
            % (NS["env"], NS["tt"], NS["tds"], NS["trt"], NS["ter"], body))


def fault(code, subcode, reason):
    sub = ('<env:Subcode><env:Value>%s</env:Value></env:Subcode>' % subcode) if subcode else ""
    return envelope('<env:Fault><env:Code><env:Value>%s</env:Value>%s</env:Code>'
                    '<env:Reason><env:Text xml:lang="en">%s</env:Text></env:Reason>'
                    '</env:Fault>' % (code, sub, reason))


def esc(text):
    return (str(text).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def parse_xsd_datetime(text):
    text = text.strip()
    if text.endswith("Z"):
        text = text[:-1] + "+00:00"
    value = datetime.datetime.fromisoformat(text)
    if value.tzinfo is None:
        value = value.replace(tzinfo=datetime.timezone.utc)
    return value


def digest_params(value):
    params = {}
    for part in value.split(","):
        if "=" in part:
            key, _, val = part.strip().partition("=")
            params[key.strip().lower()] = val.strip().strip('"')
    return params


class Device:
    def __init__(self, index, config, log):
        self.index = index
        self.config = config
        self.log = log
        self.auth = config.get("auth", "none")
        self.user = config.get("user", "admin")
        self.password = config.get("password", "admin")
        self.realm = config.get("realm", "ONVIF emulator")
        self.qop = config.get("qop", True)
        self.offset = datetime.timedelta(seconds=config.get("clock_offset", 0))
        self.nonces = set()
        self.lock = threading.Lock()

    def now(self):
        return datetime.datetime.now(datetime.timezone.utc) + self.offset

    # ---- authentication ----

    def token_valid(self, security):
        token = security.find("wsse:UsernameToken", NS)
        if token is None:
            return False
        user = token.findtext("wsse:Username", "", NS)
        password = token.find("wsse:Password", NS)
        nonce = token.findtext("wsse:Nonce", "", NS)
        created = token.findtext("wsu:Created", "", NS)
        if password is None or password.get("Type") != PASSWORD_DIGEST:
            return False
        try:
            raw_nonce = base64.b64decode(nonce, validate=True)
            created_at = parse_xsd_datetime(created)
        except ValueError:
            return False
        expected = base64.b64encode(hashlib.sha1(
            raw_nonce + created.encode() + self.password.encode()).digest()).decode()
        return (user == self.user and password.text == expected
                and abs(created_at - self.now()) <= TOKEN_TOLERANCE)

    def digest_valid(self, header):
        if not header.startswith("Digest "):
            return False
        p = digest_params(header[7:])
        with self.lock:
            known = p.get("nonce") in self.nonces
        if not known or p.get("username") != self.user or p.get("realm") != self.realm:
            return False
        md5 = lambda s: hashlib.md5(s.encode()).hexdigest()
        ha1 = md5("%s:%s:%s" % (self.user, self.realm, self.password))
        ha2 = md5("POST:%s" % p.get("uri", ""))
        if self.qop:
            if p.get("qop") != "auth":
                return False
            expected = md5(":".join([ha1, p["nonce"], p.get("nc", ""), p.get("cnonce", ""),
                                     "auth", ha2]))
        else:
            expected = md5("%s:%s:%s" % (ha1, p["nonce"], ha2))
        return p.get("response") == expected

    def basic_valid(self, header):
        expected = base64.b64encode(("%s:%s" % (self.user, self.password)).encode()).decode()
        return header == "Basic " + expected

    def digest_challenge(self):
        nonce = secrets.token_hex(16)
        with self.lock:
            self.nonces.add(nonce)
        qop = ', qop="auth"' if self.qop else ""
        return 'Digest realm="%s"%s, nonce="%s", opaque="%s"' % (
            self.realm, qop, nonce, secrets.token_hex(8))

    def check(self, operation, security, authorization):
        """None when the request may go on, else (status, extra headers, body)."""
        if operation in OPEN_OPERATIONS:
            return None
        not_authorized = (400, {}, fault("env:Sender", "ter:NotAuthorized",
                                         "Sender not authorized"))
        if self.auth == "open":
            # Security off, as many cameras ship: a token is read past, not checked.
            return None
        if self.auth == "none":
            if security is not None and security.get(
                    "{%s}mustUnderstand" % NS["env"]) in ("true", "1"):
                return (500, {}, fault("env:MustUnderstand", None,
                                       "WS-Security is not supported"))
            return None
        if self.auth == "wsse":
            return None if security is not None and self.token_valid(security) \
                else not_authorized
        if self.auth == "http_digest":
            if security is not None and self.token_valid(security):
                return None
            if self.digest_valid(authorization):
                return None
            return (401, {"WWW-Authenticate": self.digest_challenge()}, "")
        if self.auth == "digest_only":
            # The HTTP layer asks for Digest before the SOAP layer is reached,
            # so a user name token alone, valid or not, only earns the
            # challenge; with a valid Digest the token is ignored.
            if self.digest_valid(authorization):
                return None
            return (401, {"WWW-Authenticate": self.digest_challenge()}, "")
        if self.auth == "basic":
            if self.basic_valid(authorization):
                return None
            return (401, {"WWW-Authenticate": 'Basic realm="%s"' % self.realm}, "")
        return not_authorized

    # ---- operations ----

    def base(self, handler):
        host = self.config.get("xaddr_host") or "%s:%d" % handler.server.server_address[:2]
        return "http://%s" % host

    def op_GetSystemDateAndTime(self, handler, request):
        now = self.now()
        return ('<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime>'
                '<tt:DateTimeType>%s</tt:DateTimeType><tt:DaylightSavings>%s'
                '</tt:DaylightSavings>%s'
                '<tt:UTCDateTime><tt:Time><tt:Hour>%d</tt:Hour><tt:Minute>%d</tt:Minute>'
                '<tt:Second>%d</tt:Second></tt:Time><tt:Date><tt:Year>%d</tt:Year>'
                '<tt:Month>%d</tt:Month><tt:Day>%d</tt:Day></tt:Date></tt:UTCDateTime>'
                '</tds:SystemDateAndTime></tds:GetSystemDateAndTimeResponse>'
                % (esc(self.config.get("date_time_type", "Manual")),
                   "true" if self.config.get("daylight", False) else "false",
                   self.time_zone_element(), now.hour, now.minute, now.second,
                   now.year, now.month, now.day))

    def time_zone_element(self):
        # "tz": null in the scenario stands for a device that reports no zone.
        tz = self.config.get("tz", "UTC0")
        if tz is None:
            return ""
        return "<tt:TimeZone><tt:TZ>%s</tt:TZ></tt:TimeZone>" % esc(tz)

    def op_SetSystemDateAndTime(self, handler, request):
        # The clock and zone take the values asked, as a device's would; the log
        # entry carries them as read, so a test sees what reached the device.
        utc = request.find("tds:UTCDateTime", NS)
        tz = request.findtext("tds:TimeZone/tt:TZ", None, NS)
        asked = {"type": request.findtext("tds:DateTimeType", "", NS),
                 "daylight": request.findtext("tds:DaylightSavings", "", NS), "tz": tz}
        if utc is not None:
            fields = [utc.findtext(path, "", NS) for path in (
                "tt:Date/tt:Year", "tt:Date/tt:Month", "tt:Date/tt:Day",
                "tt:Time/tt:Hour", "tt:Time/tt:Minute", "tt:Time/tt:Second")]
            asked["utc"] = "%s-%s-%sT%s:%s:%s" % tuple(fields)
            try:
                wanted = datetime.datetime(*[int(f) for f in fields],
                                           tzinfo=datetime.timezone.utc)
                self.offset = wanted - datetime.datetime.now(datetime.timezone.utc)
            except ValueError:
                return None
        if tz is not None:
            self.config["tz"] = tz
        handler.log_extra["set_time"] = asked
        return "<tds:SetSystemDateAndTimeResponse/>"

    def op_SystemReboot(self, handler, request):
        handler.log_extra["reboot"] = True
        return ("<tds:SystemRebootResponse><tds:Message>%s</tds:Message>"
                "</tds:SystemRebootResponse>"
                % esc(self.config.get("reboot_message", "Rebooting in 30 seconds")))


    def op_GetHostname(self, handler, request):
        return ("<tds:GetHostnameResponse><tds:HostnameInformation><tt:FromDHCP>false"
                "</tt:FromDHCP><tt:Name>emu%04d</tt:Name></tds:HostnameInformation>"
                "</tds:GetHostnameResponse>" % self.index)

    def op_GetDeviceInformation(self, handler, request):
        info = {"Manufacturer": "Emulated", "Model": "ONVIF-EMU", "FirmwareVersion": "1.0",
                "SerialNumber": "EMU%04d" % self.index, "HardwareId": "1"}
        info.update(self.config.get("device_information", {}))
        fields = "".join("<tds:%s>%s</tds:%s>" % (k, esc(v), k) for k, v in info.items())
        return "<tds:GetDeviceInformationResponse>%s</tds:GetDeviceInformationResponse>" % fields

    def service_paths(self):
        paths = {"Device": "/onvif/device_service", "Media": "/onvif/Media",
                 "PTZ": "/onvif/PTZ", "Events": "/onvif/Events",
                 "Imaging": "/onvif/Imaging", "Analytics": "/onvif/Analytics"}
        paths.update(self.config.get("service_paths", {}))
        return paths

    def op_GetCapabilities(self, handler, request):
        base = self.base(handler)
        # The members each capability must carry besides its address.
        required = {
            "Events": "<tt:WSSubscriptionPolicySupport>false</tt:WSSubscriptionPolicySupport>"
                      "<tt:WSPullPointSupport>true</tt:WSPullPointSupport>"
                      "<tt:WSPausableSubscriptionManagerInterfaceSupport>false"
                      "</tt:WSPausableSubscriptionManagerInterfaceSupport>",
            "Media": "<tt:StreamingCapabilities><tt:RTPMulticast>false</tt:RTPMulticast>"
                     "<tt:RTP_TCP>true</tt:RTP_TCP><tt:RTP_RTSP_TCP>true</tt:RTP_RTSP_TCP>"
                     "</tt:StreamingCapabilities>",
        }
        caps = "".join("<tt:%s><tt:XAddr>%s%s</tt:XAddr>%s</tt:%s>"
                       % (k, base, esc(v), required.get(k, ""), k)
                       for k, v in sorted(self.service_paths().items()))
        return ("<tds:GetCapabilitiesResponse><tds:Capabilities>%s</tds:Capabilities>"
                "</tds:GetCapabilitiesResponse>" % caps)

    def op_GetServices(self, handler, request):
        base = self.base(handler)
        namespaces = {"Device": NS["tds"], "Media": NS["trt"],
                      "PTZ": "http://www.onvif.org/ver20/ptz/wsdl",
                      "Events": "http://www.onvif.org/ver10/events/wsdl",
                      "Imaging": "http://www.onvif.org/ver20/imaging/wsdl",
                      "Analytics": "http://www.onvif.org/ver20/analytics/wsdl"}
        services = "".join(
            "<tds:Service><tds:Namespace>%s</tds:Namespace><tds:XAddr>%s%s</tds:XAddr>"
            "<tds:Version><tt:Major>2</tt:Major><tt:Minor>0</tt:Minor></tds:Version>"
            "</tds:Service>" % (namespaces[k], base, esc(v), )
            for k, v in sorted(self.service_paths().items()))
        return "<tds:GetServicesResponse>%s</tds:GetServicesResponse>" % services

    def profiles(self):
        return self.config.get("profiles", DEFAULT_PROFILES)

    def op_GetProfiles(self, handler, request):
        return "<trt:GetProfilesResponse>%s</trt:GetProfilesResponse>" % "".join(
            self.profile_element(p) for p in self.profiles())

    def op_GetProfile(self, handler, request):
        token = request.findtext("trt:ProfileToken", "", NS)
        for p in self.profiles():
            if p["token"] == token:
                element = self.profile_element(p).replace("<trt:Profiles ", "<trt:Profile ", 1)
                return "<trt:GetProfileResponse>%s</trt:GetProfileResponse>" % (
                    element[:-len("</trt:Profiles>")] + "</trt:Profile>")
        return None

    @staticmethod
    def profile_element(p):
        """A profile in schema order; "encoder": false leaves its encoder
        configuration out, "ptz" and "analytics": true add those."""
        token = esc(p["token"])
        parts = ['<trt:Profiles token="%s" fixed="true"><tt:Name>%s</tt:Name>'
                 '<tt:VideoSourceConfiguration token="vsc_%s"><tt:Name>vsc</tt:Name>'
                 '<tt:UseCount>1</tt:UseCount><tt:SourceToken>%s</tt:SourceToken>'
                 '<tt:Bounds x="0" y="0" width="%d" height="%d"/></tt:VideoSourceConfiguration>'
                 % (token, esc(p.get("name", p["token"])), token, esc(p.get("source", "src0")),
                    p["width"], p["height"])]
        if p.get("encoder", True):
            parts.append(
                '<tt:VideoEncoderConfiguration token="vec_%s"><tt:Name>vec</tt:Name>'
                '<tt:UseCount>1</tt:UseCount><tt:Encoding>%s</tt:Encoding><tt:Resolution>'
                '<tt:Width>%d</tt:Width><tt:Height>%d</tt:Height></tt:Resolution>'
                '<tt:Quality>%s</tt:Quality><tt:RateControl><tt:FrameRateLimit>%d'
                '</tt:FrameRateLimit><tt:EncodingInterval>1</tt:EncodingInterval>'
                '<tt:BitrateLimit>%d</tt:BitrateLimit></tt:RateControl><tt:H264>'
                '<tt:GovLength>%d</tt:GovLength><tt:H264Profile>%s</tt:H264Profile></tt:H264>'
                '</tt:VideoEncoderConfiguration>'
                % (token, esc(p.get("encoding", "H264")), p["width"], p["height"],
                   p.get("quality", 4), p.get("fps", 25), p.get("bitrate", 4096),
                   p.get("gov", 50), esc(p.get("h264_profile", "Main"))))
        if p.get("analytics"):
            parts.append('<tt:VideoAnalyticsConfiguration token="vac_%s"><tt:Name>vac</tt:Name>'
                         '<tt:UseCount>1</tt:UseCount><tt:AnalyticsEngineConfiguration/>'
                         '<tt:RuleEngineConfiguration/></tt:VideoAnalyticsConfiguration>' % token)
        if p.get("ptz"):
            parts.append('<tt:PTZConfiguration token="ptz_%s"><tt:Name>ptz</tt:Name>'
                         '<tt:UseCount>1</tt:UseCount><tt:NodeToken>ptz_node</tt:NodeToken>'
                         '<tt:DefaultPTZSpeed><tt:PanTilt x="0.5" y="0.25"/><tt:Zoom x="0.75"/>'
                         '</tt:DefaultPTZSpeed><tt:DefaultPTZTimeout>PT5S</tt:DefaultPTZTimeout>'
                         '</tt:PTZConfiguration>' % token)
        parts.append("</trt:Profiles>")
        return "".join(parts)

    def op_GetVideoSources(self, handler, request):
        seen = []
        for p in self.profiles():
            if p.get("source", "src0") not in [s for s, _ in seen]:
                seen.append((p.get("source", "src0"), p))
        return "<trt:GetVideoSourcesResponse>%s</trt:GetVideoSourcesResponse>" % "".join(
            '<trt:VideoSources token="%s"><tt:Framerate>25</tt:Framerate><tt:Resolution>'
            '<tt:Width>%d</tt:Width><tt:Height>%d</tt:Height></tt:Resolution>'
            '</trt:VideoSources>' % (esc(s), p["width"], p["height"]) for s, p in seen)

    def media_uri(self, element, uri):
        return ("<trt:%s><trt:MediaUri><tt:Uri>%s</tt:Uri><tt:InvalidAfterConnect>false"
                "</tt:InvalidAfterConnect><tt:InvalidAfterReboot>false</tt:InvalidAfterReboot>"
                "<tt:Timeout>PT60S</tt:Timeout></trt:MediaUri></trt:%s>"
                % (element, esc(uri), element))

    def op_GetStreamUri(self, handler, request):
        token = request.findtext(".//trt:ProfileToken", "", NS)
        uris = self.config.get("stream_uris", {})
        uri = uris.get(token) or self.stream_uri(handler, token)
        return self.media_uri("GetStreamUriResponse", uri)

    def stream_uri(self, handler, token):
        """The profile's "mount" (else /<token>) on the RTSP server at
        "rtsp_port" (554) of "stream_host" (else the device's own address)."""
        mount = next((p.get("mount") for p in self.profiles() if p["token"] == token), None)
        host = self.config.get("stream_host") or handler.server.server_address[0]
        return "rtsp://%s:%d%s" % (host, self.config.get("rtsp_port", 554), mount or "/" + token)

    def op_GetSnapshotUri(self, handler, request):
        uri = self.config.get("snapshot_uri",
                              "http://%s:%d/snapshot.jpg" % handler.server.server_address[:2])
        return self.media_uri("GetSnapshotUriResponse", uri)

    # ---- PTZ, imaging, encoder options and events ----
    # Every answer below declares its own prefixes; what a request asked is
    # added to its log entry ("ptz", "imaging", "encoder", "subscription").

    def q3_log(self, handler, key, value):
        extra = getattr(handler, "log_extra", None)
        if extra is not None:
            extra[key] = value

    @staticmethod
    def q3_answer(element, prefix, inner=""):
        return '<%s:%s xmlns:%s="%s">%s</%s:%s>' % (prefix, element, prefix, Q3NS[prefix],
                                                   inner, prefix, element)

    @staticmethod
    def q3_float(element, name):
        node = element.find(name) if element is not None else None
        if node is None:
            return None
        return float(node.text) if node.text is not None else None

    # PTZ: moves and stops are logged; presets are kept by token.

    def op_ContinuousMove(self, handler, request):
        velocity = request.find("tptz:Velocity", Q3NS)
        pan_tilt = velocity.find("tt:PanTilt", Q3NS) if velocity is not None else None
        zoom = velocity.find("tt:Zoom", Q3NS) if velocity is not None else None
        self.q3_log(handler, "ptz", {
            "op": "ContinuousMove", "profile": request.findtext("tptz:ProfileToken", "", Q3NS),
            "velocity": velocity is not None,
            "pan": float(pan_tilt.get("x")) if pan_tilt is not None else None,
            "tilt": float(pan_tilt.get("y")) if pan_tilt is not None else None,
            "zoom": float(zoom.get("x")) if zoom is not None else None,
            "timeout": request.findtext("tptz:Timeout", None, Q3NS)})
        return self.q3_answer("ContinuousMoveResponse", "tptz")

    def op_Stop(self, handler, request):
        self.q3_log(handler, "ptz", {
            "op": "Stop", "profile": request.findtext("tptz:ProfileToken", "", Q3NS),
            "pan_tilt": request.findtext("tptz:PanTilt", None, Q3NS),
            "zoom_stop": request.findtext("tptz:Zoom", None, Q3NS)})
        return self.q3_answer("StopResponse", "tptz")

    def presets(self):
        with self.lock:
            return self.__dict__.setdefault("ptz_presets", {})

    def op_SetPreset(self, handler, request):
        token = request.findtext("tptz:PresetToken", "", Q3NS)
        name = request.findtext("tptz:PresetName", "", Q3NS)
        token = token or "preset_%d" % (len(self.presets()) + 1)
        self.presets()[token] = name
        self.q3_log(handler, "ptz", {"op": "SetPreset", "token": token, "name": name,
                                     "profile": request.findtext("tptz:ProfileToken", "", Q3NS)})
        return self.q3_answer("SetPresetResponse", "tptz",
                              "<tptz:PresetToken>%s</tptz:PresetToken>" % esc(token))

    def op_RemovePreset(self, handler, request):
        token = request.findtext("tptz:PresetToken", "", Q3NS)
        known = self.presets().pop(token, None) is not None
        self.q3_log(handler, "ptz", {"op": "RemovePreset", "token": token, "known": known})
        return self.q3_answer("RemovePresetResponse", "tptz") if known else None

    def op_GotoPreset(self, handler, request):
        token = request.findtext("tptz:PresetToken", "", Q3NS)
        known = token in self.presets()
        self.q3_log(handler, "ptz", {"op": "GotoPreset", "token": token, "known": known,
                                     "speed": request.find("tptz:Speed", Q3NS) is not None})
        return self.q3_answer("GotoPresetResponse", "tptz") if known else None

    # Imaging: "imaging" in the scenario gives each value as [min, max, value].

    IMAGING_DEFAULT = {"Brightness": [0, 100, 50], "ColorSaturation": [0, 100, 50],
                       "Contrast": [0, 100, 50], "Sharpness": [0, 15, 7.5]}

    def imaging(self):
        with self.lock:
            if "q3_imaging" not in self.__dict__:
                given = self.config.get("imaging", self.IMAGING_DEFAULT)
                self.q3_imaging = {k: list(v) for k, v in given.items()}
            return self.q3_imaging

    def op_GetOptions(self, handler, request):
        ranges = "".join("<tt:%s><tt:Min>%s</tt:Min><tt:Max>%s</tt:Max></tt:%s>"
                         % (k, v[0], v[1], k) for k, v in self.imaging().items())
        return self.q3_answer("GetOptionsResponse", "timg",
                              "<timg:ImagingOptions>%s</timg:ImagingOptions>" % ranges)

    def op_GetImagingSettings(self, handler, request):
        values = "".join("<tt:%s>%s</tt:%s>" % (k, v[2], k) for k, v in self.imaging().items())
        return self.q3_answer("GetImagingSettingsResponse", "timg",
                              "<timg:ImagingSettings>%s</timg:ImagingSettings>" % values)

    def op_SetImagingSettings(self, handler, request):
        settings = request.find("timg:ImagingSettings", Q3NS)
        asked = {}
        for name, value in self.imaging().items():
            given = self.q3_float(settings, "{%s}%s" % (Q3NS["tt"], name))
            if given is not None:
                value[2] = given
                asked[name] = given
        asked["source"] = request.findtext("timg:VideoSourceToken", "", Q3NS)
        asked["persist"] = request.findtext("timg:ForcePersistence", None, Q3NS)
        self.q3_log(handler, "imaging", asked)
        return self.q3_answer("SetImagingSettingsResponse", "timg")

    # Encoder options and configurations, from the profiles of the scenario;
    # per profile: "resolutions" ([[w, h], ...]), "gov_range", "interval_range"
    # (null for none), "h264_profiles", "frame_rate_range".

    def q3_profile_of(self, encoder_token):
        for p in self.profiles():
            if "vec_" + p["token"] == encoder_token:
                return p
        return None

    def op_GetVideoEncoderConfigurationOptions(self, handler, request):
        p = (self.q3_profile_of(request.findtext("trt:ConfigurationToken", "", Q3NS))
             or self.profiles()[0])
        sizes = p.get("resolutions", [[p["width"], p["height"]]])
        resolutions = "".join("<tt:ResolutionsAvailable><tt:Width>%d</tt:Width><tt:Height>%d"
                              "</tt:Height></tt:ResolutionsAvailable>" % (w, h) for w, h in sizes)
        rng = lambda name, value: ("<tt:%s><tt:Min>%d</tt:Min><tt:Max>%d</tt:Max></tt:%s>"
                                   % (name, value[0], value[1], name)) if value else ""
        h264 = (resolutions + rng("GovLengthRange", p.get("gov_range", [1, 150]))
                + rng("FrameRateRange", p.get("frame_rate_range", [1, 25]))
                + rng("EncodingIntervalRange", p.get("interval_range", [1, 1]))
                + "".join("<tt:H264ProfilesSupported>%s</tt:H264ProfilesSupported>" % esc(x)
                          for x in p.get("h264_profiles", ["Baseline", "Main", "High"])))
        return ("<trt:GetVideoEncoderConfigurationOptionsResponse><trt:Options>"
                "<tt:QualityRange><tt:Min>1</tt:Min><tt:Max>10</tt:Max></tt:QualityRange>"
                "<tt:H264>%s</tt:H264></trt:Options>"
                "</trt:GetVideoEncoderConfigurationOptionsResponse>" % h264)

    def op_GetVideoEncoderConfiguration(self, handler, request):
        p = self.q3_profile_of(request.findtext("trt:ConfigurationToken", "", Q3NS))
        if p is None:
            return None
        return ('<trt:GetVideoEncoderConfigurationResponse><trt:Configuration token="vec_%s">'
                '<tt:Name>vec</tt:Name><tt:UseCount>1</tt:UseCount><tt:Encoding>%s</tt:Encoding>'
                '<tt:Resolution><tt:Width>%d</tt:Width><tt:Height>%d</tt:Height></tt:Resolution>'
                '<tt:Quality>%s</tt:Quality><tt:RateControl><tt:FrameRateLimit>%d'
                '</tt:FrameRateLimit><tt:EncodingInterval>%d</tt:EncodingInterval>'
                '<tt:BitrateLimit>%d</tt:BitrateLimit></tt:RateControl><tt:H264><tt:GovLength>'
                '%d</tt:GovLength><tt:H264Profile>%s</tt:H264Profile></tt:H264>'
                '<tt:SessionTimeout>PT60S</tt:SessionTimeout></trt:Configuration>'
                '</trt:GetVideoEncoderConfigurationResponse>'
                % (esc(p["token"]), esc(p.get("encoding", "H264")), p["width"], p["height"],
                   p.get("quality", 4), p.get("fps", 25), p.get("interval", 1),
                   p.get("bitrate", 4096), p.get("gov", 50),
                   esc(p.get("h264_profile", "Main"))))

    def op_SetVideoEncoderConfiguration(self, handler, request):
        c = request.find("trt:Configuration", Q3NS)
        p = self.q3_profile_of(c.get("token", "") if c is not None else "")
        if p is None:
            return None
        text = lambda path: c.findtext(path, None, Q3NS)
        asked = {"token": c.get("token"), "encoding": text("tt:Encoding"),
                 "width": text("tt:Resolution/tt:Width"),
                 "height": text("tt:Resolution/tt:Height"), "quality": text("tt:Quality"),
                 "fps": text("tt:RateControl/tt:FrameRateLimit"),
                 "interval": text("tt:RateControl/tt:EncodingInterval"),
                 "bitrate": text("tt:RateControl/tt:BitrateLimit"),
                 "gov": text("tt:H264/tt:GovLength"),
                 "persist": request.findtext("trt:ForcePersistence", None, Q3NS)}
        self.q3_log(handler, "encoder", asked)
        with self.lock:
            if "profiles" not in self.config:
                self.config["profiles"] = [dict(x) for x in DEFAULT_PROFILES]
                p = self.q3_profile_of(c.get("token"))
            for key in ("width", "height", "fps", "interval", "bitrate", "gov"):
                if asked[key] is not None:
                    p[key] = int(asked[key])
            if asked["quality"] is not None:
                p["quality"] = float(asked["quality"])
            if asked["encoding"] is not None:
                p["encoding"] = asked["encoding"]
        return "<trt:SetVideoEncoderConfigurationResponse/>"

    def op_GetAudioSources(self, handler, request):
        return "<trt:GetAudioSourcesResponse>%s</trt:GetAudioSourcesResponse>" % "".join(
            '<trt:AudioSources token="audio%d"><tt:Channels>1</tt:Channels></trt:AudioSources>'
            % i for i in range(self.config.get("audio_sources", 1)))

    # Events: each Subscribe gets an endpoint of its own at
    # /onvif/subscription/<n>, where its Unsubscribe is expected; pull points
    # live at /onvif/pullpoint/<n>. The consumer addresses are kept for the
    # "notify" command.

    def q3_endpoint(self, handler, kind):
        with self.lock:
            self.q3_serial = self.__dict__.get("q3_serial", 0) + 1
            number = self.q3_serial
        return number, "%s/onvif/%s/%d" % (self.base(handler), kind, number)

    def q3_times(self, request, prefix):
        """CurrentTime and TerminationTime of a subscription answer; the
        termination follows a PT<n>S initial termination time (else 1 hour)."""
        asked = request.findtext("%s:InitialTerminationTime" % prefix, "", Q3NS)
        match = re.fullmatch(r"PT(\d+)S", asked.strip())
        seconds = min(int(match.group(1)), 10 ** 9) if match else 3600
        now = self.now().replace(microsecond=0)
        try:
            end = now + datetime.timedelta(seconds=seconds)
        except OverflowError:
            end = now
        stamp = lambda t: t.strftime("%Y-%m-%dT%H:%M:%SZ")
        return ('<wsnt:CurrentTime xmlns:wsnt="%s">%s</wsnt:CurrentTime>'
                '<wsnt:TerminationTime xmlns:wsnt="%s">%s</wsnt:TerminationTime>'
                % (Q3NS["wsnt"], stamp(now), Q3NS["wsnt"], stamp(end)))

    def op_Subscribe(self, handler, request):
        consumer = request.findtext("wsnt:ConsumerReference/wsa5:Address", "", Q3NS)
        number, address = self.q3_endpoint(handler, "subscription")
        with self.lock:
            self.__dict__.setdefault("q3_consumers", []).append(consumer)
            self.__dict__.setdefault("q3_live", set()).add(number)
        self.q3_log(handler, "subscription", {
            "op": "Subscribe", "number": number, "consumer": consumer,
            "termination": request.findtext("wsnt:InitialTerminationTime", None, Q3NS),
            "filter": request.find("wsnt:Filter", Q3NS) is not None})
        return self.q3_answer("SubscribeResponse", "wsnt",
                              '<wsnt:SubscriptionReference><wsa5:Address xmlns:wsa5="%s">%s'
                              '</wsa5:Address></wsnt:SubscriptionReference>'
                              '%s' % (Q3NS["wsa5"], esc(address), self.q3_times(request, "wsnt")))

    def op_Unsubscribe(self, handler, request):
        number = None
        if handler.path.startswith("/onvif/subscription/"):
            number = int(handler.path.rsplit("/", 1)[-1] or 0)
        with self.lock:
            live = self.__dict__.setdefault("q3_live", set())
            known = number in live
            live.discard(number)
        self.q3_log(handler, "subscription", {"op": "Unsubscribe", "number": number,
                                              "known": known})
        return self.q3_answer("UnsubscribeResponse", "wsnt") if known else None

    def op_CreatePullPointSubscription(self, handler, request):
        number, address = self.q3_endpoint(handler, "pullpoint")
        self.q3_log(handler, "subscription", {
            "op": "CreatePullPointSubscription", "number": number,
            "termination": request.findtext("tev:InitialTerminationTime", None, Q3NS)})
        return self.q3_answer("CreatePullPointSubscriptionResponse", "tev",
                              '<tev:SubscriptionReference><wsa5:Address xmlns:wsa5="%s">%s'
                              '</wsa5:Address></tev:SubscriptionReference>%s'
                              % (Q3NS["wsa5"], esc(address),
                                 self.q3_times(request, "tev")))

    def q3_notify(self, address, count, url):
        """Sends count Notify messages from address to url (the latest
        Subscribe's consumer when url is empty); returns how many got 202."""
        if not url:
            with self.lock:
                consumers = self.__dict__.get("q3_consumers", [])
                url = consumers[-1] if consumers else ""
        if not url.startswith("http://"):
            return 0
        host, _, path = url[len("http://"):].partition("/")
        name, _, port = host.partition(":")
        body = ('<?xml version="1.0" encoding="UTF-8"?>\n<env:Envelope xmlns:env="%s" '
                'xmlns:wsnt="%s" xmlns:tt="%s" xmlns:tns1="http://www.onvif.org/ver10/topics">'
                '<env:Body><wsnt:Notify><wsnt:NotificationMessage><wsnt:Topic Dialect='
                '"http://www.onvif.org/ver10/tev/topicExpression/ConcreteSet">'
                'tns1:VideoSource/MotionAlarm</wsnt:Topic><wsnt:Message><tt:Message UtcTime='
                '"%s"><tt:Source><tt:SimpleItem Name="Source" Value="src0"/></tt:Source>'
                '<tt:Data><tt:SimpleItem Name="State" Value="true"/></tt:Data></tt:Message>'
                '</wsnt:Message></wsnt:NotificationMessage></wsnt:Notify></env:Body>'
                '</env:Envelope>' % (NS["env"], Q3NS["wsnt"], NS["tt"],
                                      self.now().strftime("%Y-%m-%dT%H:%M:%SZ"))).encode()
        request = (("POST /%s HTTP/1.1\r\nHost: %s\r\nContent-Type: application/soap+xml; "
                    "charset=utf-8\r\nContent-Length: %d\r\nConnection: close\r\n\r\n")
                   % (path, host, len(body))).encode() + body
        accepted = 0
        for _ in range(count):
            try:
                with socket.create_connection((name, int(port or 80)), timeout=20,
                                              source_address=(address, 0)) as s:
                    s.sendall(request)
                    answer = s.recv(4096)
                accepted += answer.startswith(b"HTTP/1.1 202") or answer.startswith(
                    b"HTTP/1.0 202")
            except OSError:
                pass
        self.log.write({"device": self.index, "operation": "SendNotify", "to": url,
                        "count": count, "accepted": accepted})
        return accepted

    # ---- request handling ----

    def handle(self, handler):
        length = int(handler.headers.get("Content-Length", "0") or "0")
        body = handler.rfile.read(length) if length > 0 else b""
        authorization = handler.headers.get("Authorization", "")
        handler.log_extra = {}
        entry = {"device": self.index, "path": handler.path, "authorization": authorization,
                 "headers": dict(handler.headers.items()),
                 "body": body.decode("utf-8", "replace")}
        try:
            root = ET.fromstring(body)
            security = root.find("env:Header/wsse:Security", NS)
            request = list(root.find("env:Body", NS))[0]
            operation = request.tag.rsplit("}", 1)[-1]
        except (ET.ParseError, TypeError, IndexError):
            return self.reply(handler, entry, 400, {}, fault("env:Sender", None, "Bad XML"))
        entry["operation"] = operation
        entry["wsse"] = security is not None
        refused = self.check(operation, security, authorization)
        if refused:
            return self.reply(handler, entry, *refused)
        answer = getattr(self, "op_" + operation, None)
        if answer is None or operation in self.config.get("refuse_operations", []):
            return self.reply(handler, entry, 400, {}, fault(
                "env:Sender", "ter:ActionNotSupported", "Unknown operation"))
        body = answer(handler, request)
        entry.update(handler.log_extra)
        if body is None:
            return self.reply(handler, entry, 400, {}, fault(
                "env:Sender", "ter:InvalidArgVal", "Invalid argument"))
        return self.reply(handler, entry, 200, {}, envelope(body))

    # ---- snapshot: HTTP GET of the picture ----

    def snapshot_picture(self):
        """The device's JPEG, grown to "size" bytes with comment segments after
        the start marker when the scenario asks for a larger picture."""
        knobs = self.config.get("snapshot", {})
        size = knobs.get("size", len(SNAPSHOT_JPEG))
        segments = []
        missing = size - len(SNAPSHOT_JPEG)
        while missing > 4:
            chunk = min(missing - 4, 65533)
            segments.append(b"\xff\xfe" + (chunk + 2).to_bytes(2, "big") + (
                PADDING_PATTERN * (chunk // len(PADDING_PATTERN) + 1))[:chunk])
            missing -= chunk + 4
        return b"".join([b"\xff\xd8"] + segments + [SNAPSHOT_JPEG[2:]])

    def serve_snapshot(self, handler):
        """GET of any path: the picture. Knobs of the scenario's "snapshot":
        size (bytes), transfer ("length", "chunked" or "close": no length, the
        end of the connection ends it), chunk (bytes per chunk), keep_open (the
        connection stays after the picture), stall_after (bytes of the body
        sent before the device falls silent), status with content_type and
        error_body for an answer without a picture, save_to (a file that gets
        the picture at start)."""
        knobs = self.config.get("snapshot", {})
        picture = self.snapshot_picture()
        status = knobs.get("status", 200)
        transfer = knobs.get("transfer", "length")    # length, chunked or close
        entry = {"device": self.index, "operation": "GET", "path": handler.path,
                 "headers": dict(handler.headers.items()), "status": status,
                 "transfer": transfer, "length": len(picture)}
        self.log.write(entry)
        body = picture if status == 200 else knobs.get("error_body", "Unauthorized").encode()
        handler.send_response(status)
        handler.send_header("Content-Type", knobs.get(
            "content_type", "image/jpeg" if status == 200 else "text/plain"))
        if status == 401:
            handler.send_header("WWW-Authenticate", 'Digest realm="%s", nonce="%s"'
                                % (self.realm, secrets.token_hex(16)))
        if transfer == "length":
            handler.send_header("Content-Length", str(len(body)))
        elif transfer == "chunked":
            handler.send_header("Transfer-Encoding", "chunked")
        handler.end_headers()
        try:
            if transfer == "chunked":
                step = knobs.get("chunk", 1000)
                for start in range(0, len(body), step):
                    piece = body[start:start + step]
                    handler.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
                handler.wfile.write(b"0\r\n\r\n")
            elif "stall_after" in knobs:
                # A device that stops sending inside the picture and holds the
                # connection until the client gives up (30 s at most).
                handler.wfile.write(body[:knobs["stall_after"]])
                handler.wfile.flush()
                handler.connection.settimeout(30)
                try:
                    handler.connection.recv(1)
                except OSError:
                    pass
                handler.close_connection = True
                return
            else:
                handler.wfile.write(body)
            handler.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            # A client that stopped reading (at its size cap, say).
            handler.close_connection = True
            return
        if transfer == "close":
            handler.close_connection = True
        elif knobs.get("keep_open", False):
            # A device that ignores "Connection: close": the picture is whole,
            # yet the connection stays until the client ends it.
            handler.close_connection = False

    def reply(self, handler, entry, status, headers, body):
        entry["status"] = status
        self.log.write(entry)
        data = body.encode()
        handler.send_response(status)
        handler.send_header("Content-Type", "application/soap+xml; charset=utf-8")
        for key, value in headers.items():
            handler.send_header(key, value)
        handler.send_header("Content-Length", str(len(data)))
        handler.end_headers()
        handler.wfile.write(data)


class DiscoveryResponder:
    """Answers WS-Discovery Probes multicast to 239.255.255.250:3702 for every
    device whose scenario entry has a "discovery" section, each from a socket
    on the device's own address, so the sender address is the device's.
    Knobs per device: message_id (the answer's MessageID), mac (the last UUID
    group of the default MessageID), xaddrs, scopes, types, garbage (names of
    WSD_GARBAGE or literal texts sent as datagrams before the answer), repeat
    (answers per Probe), matches (ProbeMatch elements per answer), silent."""

    def __init__(self, devices, log):
        self.devices = devices
        self.log = log
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.bind(WSD_GROUP)
        membership = struct.pack("4s4s", socket.inet_aton(WSD_GROUP[0]),
                                 socket.inet_aton("127.0.0.1"))
        self.sock.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, membership)
        self.senders = {}
        for device, server in devices:
            out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            out.bind((server.server_address[0], 0))
            self.senders[device.index] = out
        self.number = 0

    def serve(self):
        while True:
            data, sender = self.sock.recvfrom(65536)
            try:
                root = ET.fromstring(data)
            except ET.ParseError:
                continue
            header = root.find("env:Header", NS)
            body = root.find("env:Body", NS)
            probe = body.find("d:Probe", WSD) if body is not None else None
            if probe is None:
                continue
            relates = header.findtext("wsa:MessageID", "", WSD) if header is not None else ""
            types = probe.findtext("d:Types", "", WSD)
            for device, server in self.devices:
                self.answer(device, server, sender, relates, types)

    def answer(self, device, server, sender, relates, types):
        knobs = device.config["discovery"]
        if not isinstance(knobs, dict):
            knobs = {}
        address, port = server.server_address[:2]
        self.log.write({"device": device.index, "operation": "Probe", "transport": "udp",
                        "from": "%s:%d" % sender, "relates_to": relates, "types": types})
        if knobs.get("silent"):
            return
        out = self.senders[device.index]
        for item in knobs.get("garbage", []):
            out.sendto(WSD_GARBAGE.get(item, item).encode("latin-1"), sender)
        for _ in range(knobs.get("repeat", 1)):
            self.number += 1
            out.sendto(self.probe_matches(device, address, port, relates, knobs).encode(),
                       sender)

    def probe_matches(self, device, address, port, relates, knobs):
        mac = knobs.get("mac", "00408c%06x" % (0x100000 + device.index))
        message_id = knobs.get("message_id", "urn:uuid:%08x-1111-2222-3333-%s"
                               % (self.number, mac))
        endpoint = "urn:uuid:a1b2c3d4-0000-4000-8000-%s" % mac
        xaddrs = knobs.get("xaddrs", "http://%s:%d/onvif/device_service" % (address, port))
        scopes = knobs.get("scopes", "onvif://www.onvif.org/type/video_encoder "
                           "onvif://www.onvif.org/name/EMU%04d "
                           "onvif://www.onvif.org/hardware/ONVIF-EMU" % device.index)
        match = ("<d:ProbeMatch><wsa:EndpointReference><wsa:Address>%s</wsa:Address>"
                 "</wsa:EndpointReference><d:Types>%s</d:Types><d:Scopes>%s</d:Scopes>"
                 "<d:XAddrs>%s</d:XAddrs><d:MetadataVersion>1</d:MetadataVersion>"
                 "</d:ProbeMatch>" % (esc(endpoint), esc(knobs.get(
                     "types", "dn:NetworkVideoTransmitter")), esc(scopes), esc(xaddrs)))
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<env:Envelope xmlns:env="%s" xmlns:wsa="%s" xmlns:d="%s" xmlns:dn="%s">'
                '<env:Header><wsa:MessageID>%s</wsa:MessageID>'
                '<wsa:RelatesTo>%s</wsa:RelatesTo><wsa:To>%s</wsa:To>'
                '<wsa:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches'
                '</wsa:Action><d:AppSequence InstanceId="1" MessageNumber="%d"/>'
                '</env:Header><env:Body><d:ProbeMatches>%s</d:ProbeMatches></env:Body>'
                '</env:Envelope>'
                % (NS["env"], WSD["wsa"], WSD["d"], WSD["dn"], esc(message_id),
                   esc(relates), WSD_ANONYMOUS, self.number,
                   match * knobs.get("matches", 1)))


class RequestLog:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()

    def write(self, entry):
        if not self.path:
            return
        with self.lock, open(self.path, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        self.server.device.handle(self)

    def do_GET(self):
        self.server.device.serve_snapshot(self)

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("scenario")
    args = parser.parse_args()
    with open(args.scenario, encoding="utf-8") as f:
        scenario = json.load(f)
    log = RequestLog(scenario.get("log"))
    servers = []
    ready = []
    discoverable = []
    for index, config in enumerate(scenario["devices"]):
        device = Device(index, config, log)
        address = config.get("address", "127.0.0.1")
        # "http_port" (80, say) adds a second listener of the same device: its
        # snapshot and SOAP on the port that clients assume.
        ports = [config.get("port", 0)] + ([config["http_port"]] if "http_port" in config
                                           else [])
        for port in ports:
            server = http.server.ThreadingHTTPServer((address, port), Handler)
            server.daemon_threads = True
            server.device = device
            servers.append(server)
        ready.append(servers[-len(ports)])
        if "discovery" in config:
            discoverable.append((device, servers[-len(ports)]))
        save_to = config.get("snapshot", {}).get("save_to")
        if save_to:
            with open(save_to, "wb") as f:
                f.write(device.snapshot_picture())
    if discoverable:
        responder = DiscoveryResponder(discoverable, log)
        threading.Thread(target=responder.serve, daemon=True).start()
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    for server in ready:
        print("READY %d" % server.server_address[1], flush=True)
    # Quit when the test closes our standard input, so none is left behind.
    # Until then each line is a command: "notify <device> <count> [url]"
    # sends Notify messages from the device's address and answers
    # "NOTIFIED <device> <accepted>".
    devices = {s.device.index: s for s in servers}
    for line in sys.stdin:
        words = line.split()
        if len(words) >= 3 and words[0] == "notify" and int(words[1]) in devices:
            server = devices[int(words[1])]
            accepted = server.device.q3_notify(server.server_address[0], int(words[2]),
                                               words[3] if len(words) > 3 else "")
            print("NOTIFIED %s %d" % (words[1], accepted), flush=True)
    for server in servers:
        server.shutdown()


if __name__ == "__main__":
    main()
